#include "cli/ProgressBar.h"

#include <unistd.h>

namespace glyphscope::cli {

ProgressBar::ProgressBar() : enabled_(::isatty(STDERR_FILENO) == 1) {}

void ProgressBar::start(int total) {
    total_ = total > 0 ? total : 1;
    done_ = 0;
    matches_ = 0;
    drawnPercent_ = -1;
    draw();
}

void ProgressBar::step() {
    ++done_;
    draw();
}

void ProgressBar::draw() {
    if (!enabled_)
        return;
    const int percent = done_ >= total_ ? 100 : done_ * 100 / total_;
    if (percent == drawnPercent_)
        return;
    drawnPercent_ = percent;
    constexpr int kWidth = 30;
    char bar[kWidth + 1];
    for (int i = 0; i < kWidth; ++i)
        bar[i] = i < percent * kWidth / 100 ? '#' : '.';
    bar[kWidth] = 0;
    std::fprintf(stderr, "\r[%s] %3d%%  %d of %d, %d matched", bar, percent, done_, total_,
                 matches_);
    std::fflush(stderr);
}

void ProgressBar::finish() {
    if (!enabled_ || drawnPercent_ < 0)
        return;
    // A run counts one step more than it has candidates; its end is the whole bar.
    done_ = total_;
    draw();
    std::fputs("\n", stderr);
    drawnPercent_ = -1; // a bar that is finished is not finished again
}

} // namespace glyphscope::cli
