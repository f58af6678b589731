#pragma once

// The mouse cursor as the X server shows it (XFixes), to draw into captured pictures.

#include <cstdint>
#include <optional>
#include <vector>

namespace glyphscope::screen {

struct CursorImage {
    int x = 0; // the mouse position on the virtual desktop, device pixels
    int y = 0;
    int hotX = 0; // the hotspot inside the picture: the pixel that sits at the mouse position
    int hotY = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // premultiplied 0xAARRGGBB, rows top-down
};

// The current cursor, or nothing where the X server cannot tell (no XFixes, not X11).
std::optional<CursorImage> currentCursor();

} // namespace glyphscope::screen
