#pragma once

// "Auto clean": a picture of lettering as a user has it (grey edges, a tinted or dark ground,
// JPEG noise) made black on white in one step, ready for the cut into characters.

#include "engine/imaging/Bitmap.h"

#include <array>
#include <cstdint>

namespace glyphscope {

struct AutoCleanOutcome {
    int threshold = 0;     // grey level that separated ink from paper
    bool inverted = false; // the lettering was lighter than its ground
    int specksDropped = 0; // ink islands too small to be part of a character
};

// The grey level that best splits a histogram of 256 grey levels into two classes (Otsu: the
// largest variance between the classes); levels at or below it form the dark class. 0 for a
// histogram with fewer than two levels in use.
int otsuThreshold(const std::array<std::uint64_t, 256>& histogram);

// A 24-bit black-on-white copy of the picture: the picture's own Otsu level parts ink from
// paper; the class that holds most of the picture's border (and most of the picture) is the
// paper, so light lettering on a dark ground comes out dark on light. Each pixel is then ink when
// its grey lies nearer the ink's darkness than the paper's, as an edge drawn half covered would.
// Islands of ink of fewer than a few pixels, or much smaller than the largest one, are dropped as
// noise.
Bitmap AutoClean(const Bitmap& picture, AutoCleanOutcome* outcome = nullptr);

} // namespace glyphscope
