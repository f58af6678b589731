/*
 * Builds the size readout's text and, for the rectangle overlay, the screen point for its top-left
 * corner. The hint is hidden when the mouse comes within the text's size of the primary screen's
 * right or bottom edge.
 */
#include "engine/capture/SizeHint.h"

#include <algorithm>
#include <cstdlib>

namespace glyphscope::capture {

std::string sizeHintText(int first, int second) {
    return std::to_string(first) + " x " + std::to_string(second) + " pixels";
}

std::optional<Point> rectHintPosition(const RectHintInput& in) {
    // Compares the absolute overlay position, so a negative coordinate is judged by its distance
    // from the origin. With a 1920-wide screen and 100-wide text, the hint hides once |mouse.x|
    // exceeds 1920 - 100 - 8 = 1812.
    if (std::abs(in.mouse.x) > in.screenWidth - in.textWidth - 8 ||
        std::abs(in.mouse.y) > in.screenHeight - 2 * in.textHeight)
        return std::nullopt;
    const Rect& s = in.selection;
    // Only a drag strictly right and down places the hint 2 pixels below a text line under the
    // mouse. Any other drag, including zero width or height, anchors it at the selection's larger
    // corner, shifted onto the desktop.
    if (s.left < s.right && s.top < s.bottom)
        return Point{in.mouseOnScreen.x, in.mouseOnScreen.y + in.textHeight + 2};
    return Point{in.overlayOrigin.x + std::max(s.left, s.right),
                 in.overlayOrigin.y + std::max(s.top, s.bottom) + in.textHeight + 2};
}

} // namespace glyphscope::capture
