#pragma once

#include "engine/imaging/Bitmap.h"

namespace glyphscope {

// Makes the bitmap 24-bit and replaces each channel of every pixel in the rectangle (corners
// inclusive, kept one pixel in from every edge) by the mean of its four neighbours, row by row
// and left to right, in place: the pixels above and to the left are already replaced when read.
void AntiAliasRect(Bitmap& bitmap, int x1, int y1, int x2, int y2);

// AntiAliasRect over the whole bitmap: the outermost rows and columns never change.
void AntiAlias(Bitmap& bitmap);

} // namespace glyphscope
