/*
 * Runs a 3 x 3 kernel over every interior pixel of a bitmap and writes the normalised, clamped
 * sums into a smaller 24-bit result, where result pixel (x-1, y-1) comes from source pixel (x, y).
 */
#include "engine/imaging/Convolution.h"

#include <algorithm>

namespace glyphscope {

Bitmap Convolve3x3(const Bitmap& source, const Kernel3x3& kernel, double bias) {
    double divisor = 0;
    for (const auto& row : kernel)
        for (double weight : row)
            divisor += weight;
    if (divisor == 0)
        divisor = 1;

    // A source under 3 pixels wide or high gives a 0-wide or 0-high result, and the loops below
    // never run.
    Bitmap result(std::max(source.width() - 2, 0), std::max(source.height() - 2, 0));
    const int bpp = source.bytesPerPixel();
    for (int y = 1; y < source.height() - 1; ++y) {
        const std::uint8_t* rows[3] = {source.row(y - 1), source.row(y), source.row(y + 1)};
        std::uint8_t* out = result.row(y - 1);
        for (int x = 1; x < source.width() - 1; ++x, out += 3)
            for (int c = 0; c < 3; ++c) {
                double sum = 0;
                for (int dy = 0; dy < 3; ++dy)
                    for (int dx = 0; dx < 3; ++dx)
                        sum += kernel[dy][dx] * rows[dy][(x - 1 + dx) * bpp + c];
                double v = sum / divisor + bias;
                if (v > 255)
                    v = 255;
                // The negated test also sends a NaN sum to 0, since every comparison with NaN is
                // false.
                if (!(v >= 0))
                    v = 0;
                out[c] = std::uint8_t(v);
            }
    }
    return result;
}

} // namespace glyphscope
