/*
 * Measures a candidate face against the sample in one of two ways: as one character drawn by the
 * renderer and counted pixel by pixel, or, when the settings carry a text, as the whole word
 * scored by the word measure on the rough grid. The rough sample is prepared once and reused for
 * as long as the same sample comes back, so a run over many candidates prepares it only once.
 * roughScore reads the font the renderer drew last, so it only follows render within the same
 * call.
 */
#include "engine/matching/GlyphComparer.h"

#include "engine/matching/Similarity.h"

#include <algorithm>

namespace glyphscope {
namespace {

// The rough score's grid is at most this many rows: enough to tell shapes apart, and small
// enough to cost a fraction of a drawing.
constexpr int kRoughGridHeight = 16;
// The em a word is set at for the rough grid: its letters' height a few times the grid's.
constexpr int kRoughWordEmPixels = 48;

} // namespace

GlyphComparer::GlyphComparer(FontRegistry& registry)
    : text_(registry), renderer_(text_), words_(registry) {}

CompareResult GlyphComparer::comparefontandimage(const Bitmap& sample,
                                                 const CompareSettings& settings,
                                                 const std::string& faceName) {
    if (!settings.text.empty())
        return compareWord(sample, settings, faceName);
    GlyphRenderSettings render;
    render.codepoint = settings.codepoint;
    // Out-of-range modes are pulled into 1..7: 0 becomes 1 and 9 becomes 7.
    render.mode = std::clamp(settings.mode, 1, 7);
    render.bold = settings.bold;
    render.italic = settings.italic;
    render.toBlackApplied = settings.toBlackApplied;
    render.sampleWidth = sample.width();
    render.sampleHeight = sample.height();
    renderer_.render(faceName, render);

    CompareResult result;
    CountPixelMatches(sample, renderer_.CompareBitmap(), result.total, result.matchedPixels,
                      result.mismatchedPixels);
    result.percentage = matchPercentage(result.matchedPixels, result.total);
    result.matched = isAcceptedMatch(result.matchedPixels, result.total, settings.threshold);
    result.candidateScore = result.percentage;
    // Must come after render: roughScore takes the outline from renderer_.LastFont().
    if (settings.keepEveryCandidate)
        result.candidateScore = roughScore(sample, settings.codepoint);
    return result;
}

CompareResult GlyphComparer::compareWord(const Bitmap& sample, const CompareSettings& settings,
                                         const std::string& faceName) {
    CompareResult result;
    result.percentage = words_.score(roughSample(sample), settings.text, faceName, settings.bold,
                                     settings.italic, kRoughWordEmPixels);
    result.matched = result.percentage >= settings.threshold;
    result.candidateScore = result.percentage;
    return result;
}

const PreparedSample& GlyphComparer::roughSample(const Bitmap& sample) {
    // Compares the whole bitmap, so only a sample that differs is prepared again.
    if (!(roughSampleSource_ == sample)) {
        roughSampleSource_ = sample;
        roughSample_ = prepareSample(sample, kRoughGridHeight);
    }
    return roughSample_;
}

double GlyphComparer::roughScore(const Bitmap& sample, char32_t codepoint) {
    const CoverageGrid& grid = roughSample(sample).grid;
    if (grid.values.empty())
        return 0;
    const double aspect =
        text_.outlineOnGrid(renderer_.LastFont(), codepoint, grid.width, grid.height, outline_);
    // A negative aspect falls back to the overlap of the painted drawing; RenderBitmap paints the
    // surface first if it is still pending.
    if (aspect < 0)
        return drawingInkOverlap(sample, renderer_.RenderBitmap());
    if (aspect == 0)
        return 0;
    outlineGrid_.width = grid.width;
    outlineGrid_.height = grid.height;
    // Coverage bytes become fractions: 255 gives 1.0, 128 about 0.502.
    outlineGrid_.values.resize(outline_.size());
    std::transform(outline_.begin(), outline_.end(), outlineGrid_.values.begin(),
                   [](std::uint8_t v) { return float(v) / 255.0f; });
    // roughSample_ is the sample prepared or confirmed by the roughSample call above.
    return likeness(roughSample_, outlineGrid_, aspect);
}

} // namespace glyphscope
