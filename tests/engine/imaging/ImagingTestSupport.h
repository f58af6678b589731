#pragma once

// Small helpers shared by the imaging tests: bitmaps drawn from text.

#include "engine/imaging/Bitmap.h"

#include <string>
#include <vector>

namespace glyphscope::testing {

// A bitmap drawn from rows of text: '#' black, '.' white, 'o' the colour (1, 1, 1), 'r' red.
inline Bitmap bitmapFromRows(const std::vector<std::string>& rows,
                             Bitmap::Format format = Bitmap::Format::Bgr24) {
    Bitmap bitmap(rows.empty() ? 0 : int(rows[0].size()), int(rows.size()), format);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            switch (rows[std::size_t(y)][std::size_t(x)]) {
            case '#':
                bitmap.setPixel(x, y, kBlack);
                break;
            case 'o':
                bitmap.setPixel(x, y, rgb(1, 1, 1));
                break;
            case 'r':
                bitmap.setPixel(x, y, kRed);
                break;
            default:
                break;
            }
    return bitmap;
}

// The bitmap as rows of text: '#' black, '.' white, '?' anything else.
inline std::vector<std::string> rowsOf(const Bitmap& bitmap) {
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.width(); ++x) {
            const Colour c = bitmap.pixel(x, y);
            row += c == kBlack ? '#' : c == kWhite ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace glyphscope::testing
