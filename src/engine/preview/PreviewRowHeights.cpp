#include "engine/preview/PreviewRowHeights.h"

#include <cmath>

namespace glyphscope {

namespace {

// The formulas are evaluated in extended precision: with s = 50 the product lies just below
// 87.5 there, so the row is 102 pixels high, where double precision would give 103.
int roundHalfEven(long double value) {
    return int(std::nearbyintl(value));
}

} // namespace

int fixedRowHeight(int s) {
    const long double size = s;
    return roundHalfEven((2.1L - 0.007L * size) * size) + kPreviewHeaderHeight;
}

int variableRowHeight(int s) {
    const long double size = s;
    return roundHalfEven((3.2L - 0.009L * size) * size);
}

int columnSampleSize(int s, int faceDescent) {
    if (faceDescent <= 25)
        return s;
    return roundHalfEven(s / 2.0L);
}

} // namespace glyphscope
