#pragma once

#include "engine/imaging/Bitmap.h"

namespace glyphscope {

// Stretch-draws the whole source over the rectangle (left, top, width, height) of the 24-bit
// target without blending: each target pixel takes the source pixel under its centre, so
// shrinking drops whole rows and columns and enlarging repeats them. What falls outside the
// target is clipped.
void stretchDraw(const Bitmap& source, Bitmap& target, int left, int top, int width, int height);

// A white 24-bit box of boxWidth x boxHeight with the bitmap stretched into it keeping its
// aspect ratio: centred and touching the top and bottom when the box is relatively wider,
// else touching the left and right sides. Each box pixel takes one bitmap pixel, nearest
// pixel, no blending. An empty bitmap gives the white box.
Bitmap DisplayAspectBitmap(const Bitmap& bitmap, int boxWidth, int boxHeight);

} // namespace glyphscope
