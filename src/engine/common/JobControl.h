#pragma once

// The one contract between a long piece of engine work (a search, a database build, a copy of
// font files) and whoever started it: the window, the command line or a test. The work asks
// whether to stop, reports its progress and asks the user its questions through this; it hands
// its results through a sink of its own kind; it finishes by returning and fails by throwing
// glyphscope::Error. The engine never pumps events: the window runs the work on a thread of its
// own (gui/widgets/BackgroundJob.h) and the command line on its main thread.

#include <string>

namespace glyphscope {

class JobControl {
public:
    virtual ~JobControl() = default;

    // True once the starter asked the work to stop. The work ends at its next step, keeping
    // what it finished, and returns normally: a stopped job is not a failure.
    virtual bool stopRequested() const = 0;

    // The number of steps the work will take (0: not known yet) and how many it has taken.
    // Called from the work's own thread, possibly often: the starter keeps the latest.
    virtual void progressRange(long long /*maximum*/) {}
    virtual void progressPosition(long long /*position*/) {}
    // What the work is at now (a folder, a file name), in the user's words.
    virtual void progressText(const std::string& /*text*/) {}

    // A yes/no question the user must answer before the work goes on; the work waits for the
    // answer. Unattended starters answer no.
    virtual bool confirm(const std::string& /*question*/) { return false; }
};

// Work started with nobody watching: it never stops early and shows nothing.
class UnattendedJob : public JobControl {
public:
    bool stopRequested() const override { return false; }
};

} // namespace glyphscope
