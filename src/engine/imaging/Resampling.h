#pragma once

#include "engine/imaging/Bitmap.h"

namespace glyphscope {

// Bilinear resampling in 16.16 fixed point from source into target, which already has its
// size. The target is made 24-bit (a source of another layout is read as 24-bit); equal sizes
// give an exact copy.
void ResampleBilinear(const Bitmap& source, Bitmap& target);

} // namespace glyphscope
