/*
 * Scales bitmaps by nearest-pixel sampling. stretchDraw maps each target pixel to the source pixel
 * under its centre, and DisplayAspectBitmap sizes and centres that drawing inside a white box so
 * the picture keeps its aspect ratio.
 */
#include "engine/imaging/AspectFit.h"

#include "engine/imaging/Arithmetic.h"

#include <vector>

namespace glyphscope {

void stretchDraw(const Bitmap& source, Bitmap& target, int left, int top, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    const int sourceBpp = source.bytesPerPixel();
    std::vector<int> sourceOffsets(static_cast<std::size_t>(width));
    // Target column x reads source column floor((2x+1)*srcWidth/(2*width)). For example, 4 columns
    // from a 10-wide source read columns 1, 3, 6 and 8. The offsets are computed once and reused
    // for every row.
    for (int x = 0; x < width; ++x)
        sourceOffsets[std::size_t(x)] =
            int((2 * std::int64_t(x) + 1) * source.width() / (2 * width)) * sourceBpp;
    for (int y = 0; y < height; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= target.height())
            continue;
        const std::uint8_t* in =
            source.row(int((2 * std::int64_t(y) + 1) * source.height() / (2 * height)));
        std::uint8_t* out = target.row(ty);
        for (int x = 0; x < width; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= target.width())
                continue;
            const std::uint8_t* s = in + sourceOffsets[std::size_t(x)];
            // The target is written at 3 bytes a pixel, so it must be 24-bit; the source may use
            // either layout.
            std::uint8_t* d = out + tx * 3;
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
}

Bitmap DisplayAspectBitmap(const Bitmap& bitmap, int boxWidth, int boxHeight) {
    Bitmap box(boxWidth, boxHeight);
    if (bitmap.empty() || box.empty())
        return box;
    // When the box is relatively wider, the height fills the box and the width is scaled. For
    // example, a 200x100 box and a 50x50 bitmap give width 100, drawn from x 50.
    if (double(boxWidth) / boxHeight > double(bitmap.width()) / bitmap.height()) {
        const int width = MulDiv(boxHeight, bitmap.width(), bitmap.height());
        stretchDraw(bitmap, box, (boxWidth - width) / 2, 0, width, boxHeight);
    } else {
        const int height = MulDiv(boxWidth, bitmap.height(), bitmap.width());
        stretchDraw(bitmap, box, 0, (boxHeight - height) / 2, boxWidth, height);
    }
    return box;
}

} // namespace glyphscope
