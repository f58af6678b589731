#pragma once

#include "engine/imaging/Bitmap.h"

#include <array>

namespace glyphscope {

// Nine weights addressed [row offset][column offset], each 0..2: row 0 is the row above,
// column 0 the left neighbour.
using Kernel3x3 = std::array<std::array<double, 3>, 3>;

// -1 all around, 8 in the centre: the weights sum to 0, so the divisor is 1.
inline constexpr Kernel3x3 EdgeDetectKernel = {{{-1, -1, -1}, {-1, 8, -1}, {-1, -1, -1}}};

// A new 24-bit bitmap two pixels narrower and lower than the source: each interior pixel's
// channels become Trunc(clamp(weighted sum / divisor + bias)), the divisor being the sum of
// the weights (1 when that is 0).
Bitmap Convolve3x3(const Bitmap& source, const Kernel3x3& kernel, double bias);

} // namespace glyphscope
