#pragma once

#include <QEventLoop>
#include <QTimer>

namespace glyphscope::testing {

// Lets the window go idle (wait for events) for a moment, as between two user actions: it
// re-evaluates its actions' enabled states then.
inline void idle() {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace glyphscope::testing
