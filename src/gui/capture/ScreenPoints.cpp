/*
 * Converts between Qt's window coordinates and device pixels of the virtual desktop. It uses the
 * screen under the point, or the primary screen, and scales distances from that screen's corner by
 * its device pixel ratio.
 */
#include "gui/capture/ScreenPoints.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace glyphscope::capture {

// A scaled screen keeps its top-left corner in device pixels; distances from it shrink by the
// screen's scale in window coordinates.

Point devicePoint(QPoint global) {
    const QScreen* s = QGuiApplication::screenAt(global);
    if (!s)
        s = QGuiApplication::primaryScreen();
    if (!s)
        return {global.x(), global.y()};
    const QPoint o = s->geometry().topLeft();
    const double k = s->devicePixelRatio();
    // For a screen at (1920, 0) with ratio 1.5, global (2020, 100) becomes (2070, 150).
    return {o.x() + int(std::lround((global.x() - o.x()) * k)),
            o.y() + int(std::lround((global.y() - o.y()) * k))};
}

QRect windowRect(const Rect& device) {
    const QPoint corner(device.left, device.top);
    const QScreen* s = QGuiApplication::screenAt(corner);
    if (!s)
        s = QGuiApplication::primaryScreen();
    const double k = s ? s->devicePixelRatio() : 1.0;
    const QPoint o = s ? s->geometry().topLeft() : QPoint();
    const auto logical = [k](int from, int origin) {
        return origin + int(std::lround((from - origin) / k));
    };
    // The screen is chosen by the rectangle's top-left corner, and taking 1 off makes the far
    // corner inclusive.
    return QRect(QPoint(logical(device.left, o.x()), logical(device.top, o.y())),
                 QPoint(logical(device.right, o.x()) - 1, logical(device.bottom, o.y()) - 1));
}

} // namespace glyphscope::capture
