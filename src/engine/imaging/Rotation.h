#pragma once

#include "engine/imaging/Bitmap.h"

namespace glyphscope {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// The size of the bitmap scaled by scalePercent and rotated by angleDegrees, with the sine and
// cosine in 16.16 fixed point; each scaled side is at least 1. At 0 degrees and 100 % it is the
// bitmap's own size. Throws Error when a side would exceed 32767 pixels.
Size RotatedSize(const Bitmap& bitmap, double angleDegrees, double scalePercent);

// Rotates source by angleDegrees about (centreX, centreY) of the target (which already has its
// size) with bilinear interpolation. Target pixels whose nearest source pixel lies outside the
// source are left as they are (white in a fresh target).
void RotateBilinear(const Bitmap& source, Bitmap& target, int centreX, int centreY,
                    double angleDegrees);

} // namespace glyphscope
