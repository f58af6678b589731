#pragma once

// One candidate of a matching run: the sample character drawn in a face and measured against
// the sample.

#include "engine/imaging/Bitmap.h"
#include "engine/matching/GlyphRenderer.h"
#include "engine/matching/RefinedMeasure.h"
#include "engine/matching/WordMeasure.h"
#include "platform/FontRegistry.h"
#include "platform/TextRenderer.h"

#include <string>

namespace glyphscope {

struct CompareSettings {
    char32_t codepoint = 65;
    // When not empty, the sample is the picture of this whole text, and each candidate is
    // compared by the word measure on the rough grid: the text set in the face, its advances
    // and kerning and all. The percentage is then that score; the speed mode does not apply.
    std::u32string text;
    int mode = 1; // speed mode 1..7
    bool bold = false;
    bool italic = false;
    bool toBlackApplied = false;
    int threshold = 80; // percent
    // For a refined run: every candidate compared is kept with a candidate score, so that the
    // refined stage can choose from all of them, also from those the width test rejects.
    bool keepEveryCandidate = false;
};

struct CompareResult {
    double percentage = 0;
    bool matched = false; // reaches the threshold
    int total = 0, matchedPixels = 0, mismatchedPixels = 0;
    // The percentage; when keepEveryCandidate asks for it, a rough likeness to the sample
    // instead, which also holds for the candidates the width test rejects: what the refined
    // stage chooses its rows by. It is the refined measure's likeness on a coarse grid: the
    // outline of the drawing just made, its exact ink box stretched over the grid (a glyph that
    // came as a bitmap: the overlap of the drawing, drawingInkOverlap).
    double candidateScore = 0;
};

// Owns the working bitmaps and a text renderer; one per thread. The result depends only on
// the sample, the settings, the face name and the fonts loaded into the registry.
class GlyphComparer {
public:
    explicit GlyphComparer(FontRegistry& registry);

    CompareResult comparefontandimage(const Bitmap& sample, const CompareSettings& settings,
                                      const std::string& faceName);
    // The comparison bitmap of the last comparison.
    const Bitmap& compareBitmap() const { return renderer_.CompareBitmap(); }

private:
    double roughScore(const Bitmap& sample, char32_t codepoint);
    CompareResult compareWord(const Bitmap& sample, const CompareSettings& settings,
                              const std::string& faceName);
    // The rough score's sample: the one prepared last, or sample prepared anew.
    const PreparedSample& roughSample(const Bitmap& sample);

    TextRenderer text_;
    GlyphRenderer renderer_;
    WordMeasure words_;
    // The sample of the rough score, prepared once for as long as the sample stays the same.
    Bitmap roughSampleSource_;
    PreparedSample roughSample_;
    std::vector<std::uint8_t> outline_;
    CoverageGrid outlineGrid_;
};

} // namespace glyphscope
