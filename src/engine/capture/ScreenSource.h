#pragma once

// Where a capture takes its pixels from: the X server read directly, or one picture of the
// whole desktop from the desktop portal (Wayland), or nothing, with the reason for the user.
// Coordinates are device pixels of the virtual desktop. Pictures are 32-bit bitmaps.

#include "engine/capture/CaptureGeometry.h"
#include "engine/imaging/Bitmap.h"

#include <optional>
#include <string>
#include <vector>

namespace glyphscope::capture {

enum class ScreenAccess { Direct, Portal, None };

// The monitors' rectangles in the windowing system's order, and which one is primary.
std::vector<Rect> monitorRects();
int primaryMonitor();
// The mouse position, or (0, 0) where it cannot be read.
Point cursorPosition();

class ScreenSource {
public:
    // The best way this session offers; the portal is asked only at the first read.
    static ScreenSource forSession();
    explicit ScreenSource(ScreenAccess access) : access_(access) {}

    ScreenAccess access() const { return access_; }
    // Why the last read gave nothing (empty while reads succeed).
    const std::string& failure() const { return failure_; }

    // The pixels of area as the screen shows them now, or (through the portal) as it showed
    // them at the first read of this source. Parts outside the screen are black.
    std::optional<Bitmap> read(const Rect& area);

private:
    ScreenAccess access_;
    std::string failure_;
    std::optional<Bitmap> portalPicture_;
};

// Draws the mouse cursor into picture, whose top-left corner lies at origin on the virtual
// desktop, with the cursor's hotspot at the mouse position. With checkBounds the cursor is
// left out when the mouse lies near the picture's edges (cursorWithinBounds). False when
// nothing was drawn.
bool drawCursor(Bitmap& picture, Point origin, bool checkBounds);

} // namespace glyphscope::capture
