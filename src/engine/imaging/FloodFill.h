#pragma once

// Grabbing a character by colour range: the connected area of greys near the clicked pixel's
// grey is filled, and the filled area, cut to its extent, becomes a black-on-white character.

#include "engine/imaging/Bitmap.h"

#include <chrono>
#include <functional>
#include <string>

namespace glyphscope {

// The greys lower..upper (inclusive) a grab fills.
struct GrabRange {
    int lower = 0;
    int upper = 0;
    bool contains(int level) const { return level >= lower && level <= upper; }
    bool operator==(const GrabRange&) const = default;
};

// The range for a seed of grey level `level` at range position P (100..140): upper =
// Round(P/100 * level) (at most 255), lower = Round((P-45)/100 * level), in extended precision;
// a lower level under 50 gives 0 up to the larger of upper and 50, so the seed's own level is
// always inside.
GrabRange grabRangeFor(int level, int rangePosition);

// Told the time since the grab began, "nn:ss", at the first filled pixel and then whenever the
// millisecond clock has moved on between two spans of the fill.
using FloodFillProgress = std::function<void(const std::string& elapsed)>;

struct FloodFillResult {
    Bitmap filled; // the grey picture with every filled pixel red
    Bitmap mask;   // the filled area in black on white, cut to its extent; 0 x 0 when empty
};

// Fills the four-connected area of pure-grey pixels within the seed's grab range, scanline by
// scanline with an explicit stack. grey is the picture after GrayscaleForGrab; a seed outside
// it fills nothing. startTime is when the user pressed the mouse button.
FloodFillResult
FTFloodFill(Bitmap grey, int seedX, int seedY, int rangePosition,
            const FloodFillProgress& progress = {},
            std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now());

} // namespace glyphscope
