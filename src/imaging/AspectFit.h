#pragma once

#include "imaging/Bitmap.h"

namespace glyphscope {

// A white 24-bit box of boxWidth x boxHeight with the bitmap stretched into it keeping its
// aspect ratio: centred and touching the top and bottom when the box is relatively wider,
// else touching the left and right sides. Each box pixel takes one bitmap pixel, nearest
// pixel, no blending. An empty bitmap gives the white box.
Bitmap DisplayAspectBitmap(const Bitmap& bitmap, int boxWidth, int boxHeight);

} // namespace glyphscope
