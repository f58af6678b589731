#pragma once

// Window coordinates (Qt's, scaled on high-density screens) and the screen's device pixels
// that the capture reads, converted both ways by the screen they fall on.

#include "engine/capture/CaptureGeometry.h"

#include <QPoint>
#include <QRect>

namespace glyphscope::capture {

// A global window position as a device pixel of the virtual desktop.
Point devicePoint(QPoint global);
// A device-pixel rectangle of the virtual desktop as global window coordinates.
QRect windowRect(const Rect& device);

} // namespace glyphscope::capture
