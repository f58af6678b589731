/*
 * Gives the bounding size of a scaled, rotated bitmap and fills a target of such a size by mapping
 * each target pixel back into the source. That pixel is then interpolated bilinearly from its
 * nearest source pixel and the right and lower neighbours. Size errors surface in RotatedSize as
 * Error, before any target is drawn.
 */
#include "engine/imaging/Rotation.h"

#include "engine/common/MessageError.h"
#include "engine/imaging/Arithmetic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace glyphscope {

Size RotatedSize(const Bitmap& bitmap, double angleDegrees, double scalePercent) {
    const double turns = angleDegrees / 360;
    // The angle is reduced to within one turn with its sign kept: 450 becomes 90 and −450 becomes
    // −90.
    const double angle = (turns - std::trunc(turns)) * 360; // keeps the sign of the angle
    const double theta = -angle * std::numbers::pi / 180;
    // Truncating toward zero turns the tiny cosine at 90 degrees into 0. A 100 × 50 picture at 90
    // degrees and 100 % then gives width (0 × 100 + 65536 × 50) >> 16 = 50 and height 100.
    const std::int64_t s = std::int64_t(std::sin(theta) * 65536);
    const std::int64_t c = std::int64_t(std::cos(theta) * 65536);
    const std::int64_t w =
        std::max<long long>(roundHalfEven(bitmap.width() * scalePercent / 100), 1);
    const std::int64_t h =
        std::max<long long>(roundHalfEven(bitmap.height() * scalePercent / 100), 1);
    const std::int64_t width = (std::abs(c) * w + std::abs(s) * h) >> 16;
    const std::int64_t height = (std::abs(s) * w + std::abs(c) * h) >> 16;
    if (width > 32767 || height > 32767)
        throw messageError(ErrorKind::InvalidArgument, MessageId::PictureTooLargeToScale);
    return {int(width), int(height)};
}

void RotateBilinear(const Bitmap& source, Bitmap& target, int centreX, int centreY,
                    double angleDegrees) {
    const double theta = -angleDegrees * std::numbers::pi / 180;
    const double cs = std::cos(theta);
    const double sn = std::sin(theta);
    // The integer offsets centre the source inside the larger target.
    const int dx = (target.width() - source.width()) / 2;
    const int dy = (target.height() - source.height()) / 2;
    const int sourceBpp = source.bytesPerPixel();
    const int targetBpp = target.bytesPerPixel();
    for (int y = 0; y < target.height(); ++y) {
        std::uint8_t* out = target.row(y);
        // Doubled coordinates plus one address pixel centres in half-pixel units. At angle 0 (cs =
        // 1, sn = 0) sx works out to x − dx, a pure shift by the centring offset.
        const double v = 2.0 * (y - centreY) + 1;
        for (int x = 0; x < target.width(); ++x, out += targetBpp) {
            const double u = 2.0 * (x - centreX) + 1;
            const double sx = (u * cs - v * sn - 1) / 2 + centreX - dx;
            const double sy = (u * sn + v * cs - 1) / 2 + centreY - dy;
            const long long x0 = roundHalfEven(sx);
            const long long y0 = roundHalfEven(sy);
            // A target pixel whose rounded source position falls outside keeps whatever it held.
            if (x0 < 0 || y0 < 0 || x0 >= source.width() || y0 >= source.height())
                continue;
            const double fx = sx - double(x0);
            const double fy = sy - double(y0);
            // On the last column or row the neighbour is the pixel itself.
            const int x1 = int(std::min<long long>(x0 + 1, source.width() - 1));
            const int y1 = int(std::min<long long>(y0 + 1, source.height() - 1));
            const std::uint8_t* p00 = source.row(int(y0)) + x0 * sourceBpp;
            const std::uint8_t* p01 = source.row(int(y0)) + x1 * sourceBpp;
            const std::uint8_t* p10 = source.row(y1) + x0 * sourceBpp;
            const std::uint8_t* p11 = source.row(y1) + x1 * sourceBpp;
            for (int c = 0; c < 3; ++c) {
                const double top = fx * (p01[c] - p00[c]) + p00[c];
                const double bottom = fx * (p11[c] - p10[c]) + p10[c];
                // Only the first three channels are written, and each is clamped to 0..255 after
                // rounding.
                out[c] = std::uint8_t(ClampByte(int(roundHalfEven(top + fy * (bottom - top)))));
            }
        }
    }
}

} // namespace glyphscope
