#pragma once

#include <cstdio>

namespace glyphscope::cli {

// A one-line progress bar on stderr, drawn only when stderr is a terminal so that pipes and
// logs stay clean.
class ProgressBar {
public:
    ProgressBar();
    bool shown() const { return enabled_; }
    void start(int total);
    void step();
    void countMatch() { ++matches_; }
    void finish();

private:
    void draw();

    bool enabled_;
    int total_ = 0;
    int done_ = 0;
    int matches_ = 0;
    int drawnPercent_ = -1;
};

} // namespace glyphscope::cli
