/*
 * Whitens the near-white pixels of a copy, keeping the colour of every pixel whose brightest
 * channel is below whiteBack.
 */
#include "engine/imaging/BackgroundClearing.h"

#include <algorithm>

namespace glyphscope {

Bitmap ClearBackground(const Bitmap& source, std::uint8_t whiteBack) {
    Bitmap result(source.width(), source.height(), source.format()); // white to begin with
    const int bpp = source.bytesPerPixel();
    for (int y = 0; y < source.height(); ++y) {
        const std::uint8_t* s = source.row(y);
        std::uint8_t* d = result.row(y);
        for (int x = 0; x < source.width(); ++x, s += bpp, d += bpp)
            if (std::max({s[0], s[1], s[2]}) < whiteBack) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            }
    }
    return result;
}

} // namespace glyphscope
