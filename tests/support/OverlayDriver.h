#pragma once

// Drives the selection overlay of a capture as a user would: once the overlay is up (shown
// modally while the capture method runs), the given steps press, move and release the mouse
// on it.

#include "gui/capture/CaptureOverlay.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTimer>
#include <functional>

namespace glyphscope::testing {

class OverlayDriver {
public:
    using Steps = std::function<void(capture::CaptureOverlay&, OverlayDriver&)>;

    // Runs steps on the next overlay shown; call before the capture method.
    explicit OverlayDriver(Steps steps) : steps_(std::move(steps)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* overlay =
                qobject_cast<capture::CaptureOverlay*>(QApplication::activeModalWidget());
            if (!overlay || !overlay->isVisible())
                return;
            timer_.stop();
            steps_(*overlay, *this);
        });
        timer_.start();
    }

    // Mouse actions at overlay positions; the held buttons go with a movement.
    void press(QWidget& w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        held_ |= button;
        send(w, QEvent::MouseButtonPress, at, button);
    }
    void move(QWidget& w, QPoint at) {
        QCursor::setPos(w.mapToGlobal(at));
        send(w, QEvent::MouseMove, at, Qt::NoButton);
    }
    void release(QWidget& w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        held_ &= ~button;
        send(w, QEvent::MouseButtonRelease, at, button);
    }
    void drag(QWidget& w, QPoint from, QPoint to) {
        move(w, from);
        press(w, from);
        move(w, to);
        release(w, to);
    }

private:
    void send(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QMouseEvent event(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held_,
                          Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    }

    Steps steps_;
    QTimer timer_;
    Qt::MouseButtons held_;
};

} // namespace glyphscope::testing
