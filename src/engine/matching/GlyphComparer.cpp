#include "engine/matching/GlyphComparer.h"

#include "engine/matching/Similarity.h"

#include <algorithm>

namespace glyphscope {
namespace {

// The rough score's grid is at most this many rows: enough to tell shapes apart, and small
// enough to cost a fraction of a drawing.
constexpr int kRoughGridHeight = 16;

} // namespace

GlyphComparer::GlyphComparer(FontRegistry& registry) : text_(registry), renderer_(text_) {}

CompareResult GlyphComparer::comparefontandimage(const Bitmap& sample,
                                                 const CompareSettings& settings,
                                                 const std::string& faceName) {
    GlyphRenderSettings render;
    render.codepoint = settings.codepoint;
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
    if (settings.keepEveryCandidate)
        result.candidateScore = roughScore(sample, settings.codepoint);
    return result;
}

double GlyphComparer::roughScore(const Bitmap& sample, char32_t codepoint) {
    if (!(roughSampleSource_ == sample)) {
        roughSampleSource_ = sample;
        roughSample_ = prepareSample(sample, kRoughGridHeight);
    }
    const CoverageGrid& grid = roughSample_.grid;
    if (grid.values.empty())
        return 0;
    const double aspect =
        text_.outlineOnGrid(renderer_.LastFont(), codepoint, grid.width, grid.height, outline_);
    if (aspect < 0)
        return drawingInkOverlap(sample, renderer_.RenderBitmap());
    if (aspect == 0)
        return 0;
    outlineGrid_.width = grid.width;
    outlineGrid_.height = grid.height;
    outlineGrid_.values.resize(outline_.size());
    std::transform(outline_.begin(), outline_.end(), outlineGrid_.values.begin(),
                   [](std::uint8_t v) { return float(v) / 255.0f; });
    return likeness(roughSample_, outlineGrid_, aspect);
}

} // namespace glyphscope
