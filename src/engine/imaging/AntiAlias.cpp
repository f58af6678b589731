/*
 * Smooths a bitmap in place with a four-neighbour mean, over a given rectangle or the whole
 * picture. The rectangle's corners are ordered and clamped before the single pass.
 */
#include "engine/imaging/AntiAlias.h"

#include <algorithm>
#include <utility>

namespace glyphscope {

void AntiAliasRect(Bitmap& bitmap, int x1, int y1, int x2, int y2) {
    bitmap.setFormat(Bitmap::Format::Bgr24);
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // Clamping one pixel in keeps row(y-1), row(y+1), c-3 and c+3 inside the buffer. For example,
    // a 10-wide bitmap limits x to 1 through 8.
    x1 = std::max(x1, 1);
    y1 = std::max(y1, 1);
    x2 = std::min(x2, bitmap.width() - 2);
    y2 = std::min(y2, bitmap.height() - 2);
    for (int y = y1; y <= y2; ++y) {
        const std::uint8_t* above = bitmap.row(y - 1);
        std::uint8_t* here = bitmap.row(y);
        const std::uint8_t* below = bitmap.row(y + 1);
        for (int x = x1; x <= x2; ++x)
            for (int c = x * 3; c < x * 3 + 3; ++c)
                here[c] = std::uint8_t((above[c] + below[c] + here[c - 3] + here[c + 3]) >> 2);
    }
}

void AntiAlias(Bitmap& bitmap) {
    AntiAliasRect(bitmap, 0, 0, bitmap.width(), bitmap.height());
}

} // namespace glyphscope
