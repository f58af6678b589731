#pragma once

// The small position and size readout that follows the mouse over the selection overlays:
// its text, and where the rectangle overlay puts it (or hides it near the screen's edges).

#include "engine/capture/CaptureGeometry.h"

#include <optional>
#include <string>

namespace glyphscope::capture {

// "<first> x <second> pixels": the press position as X then Y, a size as width then height, as
// the status bar and every other size the program shows reads.
std::string sizeHintText(int first, int second);

// What the rectangle overlay knows when it places the hint during a drag.
struct RectHintInput {
    Point mouse;         // overlay (client) position of the mouse
    Point mouseOnScreen; // the same position on the virtual desktop
    Point overlayOrigin; // the overlay's top-left corner on the virtual desktop
    Rect selection;      // left/top at the press, right/bottom at the mouse (not normalised)
    int screenWidth = 0; // primary screen size, pixels
    int screenHeight = 0;
    int textWidth = 0; // the hint text's size in the overlay's font, pixels
    int textHeight = 0;
};

// The screen position for the hint's top-left corner, or nothing when the hint would run off
// the right or bottom edge and is hidden. While the drag runs right and down the hint sits
// under the mouse; otherwise it sits at the selection's lower right corner.
std::optional<Point> rectHintPosition(const RectHintInput& in);

} // namespace glyphscope::capture
