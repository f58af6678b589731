#pragma once

// Integer and rounding helpers shared by the pixel operations. They reproduce the arithmetic
// the operations are defined with, so results match pixel for pixel.

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace glyphscope {

// a * b / c with a 64-bit product, rounded to the nearest integer, halves away from zero.
// A zero divisor gives -1, as the system function it stands in for does.
constexpr int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t magnitude = (product < 0 ? -product : product);
    const std::int64_t divisor = (c < 0 ? -std::int64_t(c) : std::int64_t(c));
    const std::int64_t quotient = (magnitude + divisor / 2) / divisor;
    return int(((product < 0) != (c < 0)) ? -quotient : quotient);
}

constexpr int ClampByte(int v) {
    return v > 255 ? 255 : (v < 0 ? 0 : v);
}

// Round to the nearest integer with halves to the even neighbour (banker's rounding).
inline long long roundHalfEven(long double v) {
    const long double lower = std::floor(v);
    const long double fraction = v - lower;
    long long result = static_cast<long long>(lower);
    if (fraction > 0.5L || (fraction == 0.5L && (result & 1) != 0))
        ++result;
    return result;
}

// The same for a double, as the hot loops round: the processor's default rounding mode is to
// the nearest with halves to even, so one instruction gives the same result.
inline long long roundHalfEven(double v) {
    return std::llrint(v);
}

} // namespace glyphscope
