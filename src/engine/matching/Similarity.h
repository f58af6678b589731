#pragma once

// How well a candidate's comparison bitmap agrees with the sample: pixel by pixel over the
// sample's area, each pixel either paper (exactly white) or ink (anything else, including
// positions outside a bitmap), after a coarse test that the widths are alike.

#include "engine/imaging/Bitmap.h"

namespace glyphscope {

// Whether two widths are within about 1.2 times of each other: round(1.2 x comparison) must
// exceed the sample width and round(1.2 x sample) the comparison width.
bool widthsComparable(int sampleWidth, int comparisonWidth);

// The sample's pixels that agree with the comparison bitmap (see above), whatever the widths.
int agreeingPixels(const Bitmap& sample, const Bitmap& comparison);

// A rough likeness of a candidate's drawing (the glyph as drawn, before any crop) to the sample:
// the drawing's ink box (pixels darker than mid grey) stretched (nearest pixel) to the sample's
// size, and the ink both share per 100 of the ink either has, ink being darkness (the sample's
// pixels that are not paper are wholly ink); 0 when the drawing holds no ink.
double drawingInkOverlap(const Bitmap& sample, const Bitmap& drawing);

// Fills Total (the sample's pixel count), Matched and Mismatched (which add up to Total).
// Widths that fail widthsComparable give Matched 0 and Mismatched Total without a look at
// the pixels.
void CountPixelMatches(const Bitmap& sample, const Bitmap& comparison, int& Total, int& Matched,
                       int& Mismatched);

// Matched / Total x 100; 0 for an empty sample.
double matchPercentage(int matched, int total);

// The acceptance rule: some pixel matched and the percentage reaches the threshold (a
// candidate at exactly the threshold is a match).
bool isAcceptedMatch(int matched, int total, int threshold);

} // namespace glyphscope
