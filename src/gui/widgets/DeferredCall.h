#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace glyphscope {

// Runs a piece of work once the events already waiting have been handled, however often it
// was asked for meanwhile: a slider dragged or held down over a large picture recomputes the
// picture for its latest position only. flush() runs pending work at once, so that a command
// that reads the result never sees a stale picture.
class DeferredCall : public QObject {
    Q_OBJECT
public:
    DeferredCall(std::function<void()> work, QObject* parent);

    void schedule();
    void flush();
    bool pending() const { return timer_.isActive(); }

private:
    std::function<void()> work_;
    QTimer timer_;
};

} // namespace glyphscope
