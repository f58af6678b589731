#pragma once

// Grey and two-colour conversions of whole bitmaps, all in place.

#include "engine/imaging/Bitmap.h"

namespace glyphscope {

// g = (77 R + 151 G + 28 B) >> 8 into all three channels. Throws Error "not a truecolor bmp"
// (and changes nothing) when the bitmap is not 24-bit.
void Grayscale(Bitmap& bitmap);

// g = Round(0.3 R + 0.6 G + 0.1 B) in extended precision, halves to even, into all three
// channels: the grey the colour-range grab works on. Returns the same bitmap.
Bitmap& GrayscaleForGrab(Bitmap& bitmap);

// Makes the bitmap 24-bit and turns every pixel that is not pure white black.
void NonWhiteToBlack(Bitmap& bitmap);

// Every byte of every row, padding and the fourth byte of 32-bit pixels included, becomes 255
// minus itself. Throws Error "Error" (and changes nothing) for a bitmap less than two rows high,
// whose row distance cannot be taken.
void InvertImage(Bitmap& bitmap);

} // namespace glyphscope
