/*
 * Resamples a bitmap to the target's size bilinearly in 16.16 fixed point. A per-target step of
 * (source side − 1) × 65536 / target side accumulates. Its integer part picks the source column or
 * row, and its fraction weights that pixel against its right and lower neighbours. For example, a
 * width of 3 resampled to 5 steps about 0.4 source pixels, so the last target column falls near
 * source column 1.6.
 */
#include "engine/imaging/Resampling.h"

#include "engine/imaging/Arithmetic.h"

#include <cstdint>

namespace glyphscope {

void ResampleBilinear(const Bitmap& original, Bitmap& target) {
    Bitmap converted;
    // A converted copy is made only for a non-24-bit source; otherwise the original is read
    // directly.
    if (original.format() != Bitmap::Format::Bgr24) {
        converted = original;
        converted.setFormat(Bitmap::Format::Bgr24);
    }
    const Bitmap& source = converted.empty() ? original : converted;
    target.setFormat(Bitmap::Format::Bgr24);
    // Equal sizes, both empty included, give a plain copy with no interpolation.
    if (source.width() == target.width() && source.height() == target.height()) {
        target = source;
        return;
    }
    // With only one side empty, the target keeps its size and its pixels.
    if (source.empty() || target.empty())
        return;

    const int sourceWidth = source.width();
    const int sourceHeight = source.height();
    const std::int64_t xStep = MulDiv(sourceWidth - 1, 65536, target.width());
    const std::int64_t yStep = MulDiv(sourceHeight - 1, 65536, target.height());
    std::int64_t sy = 0;
    for (int ty = 0; ty < target.height(); ++ty, sy += yStep) {
        const int y0 = int(sy >> 16);
        const std::uint8_t* row0 = source.row(y0);
        const std::uint8_t* row1 = source.row(y0 < sourceHeight - 1 ? y0 + 1 : y0);
        // The fraction of the row position weights the row below against the current row.
        const std::uint32_t fy = std::uint32_t(sy & 0xFFFF);
        const std::uint32_t weightTop = 65536 - fy;
        const std::uint32_t weightBottom = fy + 1;
        std::uint8_t* out = target.row(ty);
        std::int64_t sx = 0;
        for (int tx = 0; tx < target.width(); ++tx, sx += xStep, out += 3) {
            const int x0 = int(sx >> 16);
            // The right-hand neighbour of the last column is the column itself; its weight is 0
            // except in strong enlargements, where the step's rounding reaches the last column.
            const int x1 = x0 < sourceWidth - 1 ? x0 + 1 : x0;
            const std::uint32_t fx = std::uint32_t(sx & 0xFFFF);
            // e and f split each row's weight by the column fraction: at fx = 32768 (half a pixel)
            // e is half of weightTop. The four weights together add up to weightTop +
            // weightBottom, and the shift by 16 brings the sum back to a byte.
            const std::uint32_t e = std::uint32_t(MulDiv(int(fx), int(weightTop), 65536));
            const std::uint32_t f = std::uint32_t(MulDiv(int(fx), int(weightBottom), 65536));
            const std::uint8_t* p00 = row0 + x0 * 3;
            const std::uint8_t* p01 = row0 + x1 * 3;
            const std::uint8_t* p10 = row1 + x0 * 3;
            const std::uint8_t* p11 = row1 + x1 * 3;
            for (int c = 0; c < 3; ++c)
                out[c] = std::uint8_t(((weightTop - e) * p00[c] + e * p01[c] +
                                       (weightBottom - f) * p10[c] + f * p11[c]) >>
                                      16);
        }
    }
}

} // namespace glyphscope
