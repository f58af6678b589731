#pragma once

// The refined measure: how much a character drawn in a face looks like a sample, robust to
// what a picture does to lettering that the pixel count is not: a stroke a pixel heavier or
// lighter, a pixel of misplacement, a sample a few pixels high. The glyph is drawn large with
// grey edges, and at about the sample's own size as a text engine draws it there; each drawing
// is brought to a common grid with the sample's ink box by area averaging, and the coverage maps
// are compared by correlation, as they are and lightly blurred, with penalties for a different
// width-to-height ratio and a different amount of ink. The closer drawing counts.

#include "engine/imaging/Bitmap.h"
#include "platform/TextRenderer.h"

#include <string>
#include <vector>

namespace glyphscope {

// Ink coverage 0..1 on a grid, row by row.
struct CoverageGrid {
    int width = 0;
    int height = 0;
    std::vector<float> values;
    float at(int x, int y) const { return values[std::size_t(y) * std::size_t(width) + x]; }
};

// The mean of a grid's values and the root of the sum of their squared differences from it.
struct GridStats {
    double mean = 0;
    double spread = 0;
};

// The grid a sample is compared on: its ink box (pixels darker than mid grey), its darkness
// averaged down to at most maxGridHeight rows, keeping its proportions. Empty when the sample
// holds no ink.
inline constexpr int kRefinedGridHeight = 40;
struct PreparedSample {
    CoverageGrid grid;
    CoverageGrid blurredGrid; // grid lightly blurred, which every comparison reads
    GridStats gridStats, blurredStats;
    double aspect = 1; // ink box width / height
    double inkShare = 0;
    int inkHeight = 0; // rows of the sample's ink box
};
PreparedSample prepareSample(const Bitmap& sample, int maxGridHeight = kRefinedGridHeight);
// The sample's ink box stretched over a width x height grid whatever its proportions, as a
// drawing's is in outlineOnGrid (its ratio kept in aspect).
PreparedSample prepareSampleOnGrid(const Bitmap& sample, int width, int height);
// A drawing's ink box (what is at least half covered) averaged over a width x height grid, and
// that box's width / height in aspect; an empty grid and aspect 0 when it holds no ink.
CoverageGrid drawingOnGrid(const GlyphCoverage& drawing, int width, int height, double& aspect);

// How much a drawing looks like the sample, 0..100: the drawing's ink box brought to the
// sample's grid (coverage 0..1, the same size as sample.grid) and the ratio of that box's width
// to its height.
double likeness(const PreparedSample& sample, const CoverageGrid& drawn, double drawnAspect);

// The likeness of a drawing (coverage 0..255, such as a glyph or a set word) to the sample: its
// ink box brought to the sample's grid. 0 when either holds no ink.
double drawingLikeness(const PreparedSample& sample, const GlyphCoverage& drawing);

// 0..100; 0 when the face has no glyph of its own for the character or draws no ink.
class RefinedMeasure {
public:
    explicit RefinedMeasure(FontRegistry& registry);

    double score(const PreparedSample& sample, char32_t character, const std::string& faceName,
                 bool bold, bool italic);

private:
    TextRenderer text_;
    TextRenderer lightText_; // at the sample's size, hinted as browsers and desktops hint
};

} // namespace glyphscope
