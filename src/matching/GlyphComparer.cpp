/*
 * Compares a sample bitmap with one font's drawing of a character. It renders the candidate at the
 * sample's size through the shared renderer, counts matching and mismatching pixels, and turns
 * these counts into a percentage, a match verdict and a score.
 */
#include "matching/GlyphComparer.h"

#include "matching/Similarity.h"

#include <algorithm>

namespace glyphscope {

GlyphComparer::GlyphComparer(FontRegistry& registry) : text_(registry), renderer_(text_) {}

CompareResult GlyphComparer::comparefontandimage(const Bitmap& sample,
                                                 const CompareSettings& settings,
                                                 const std::string& faceName) {
    GlyphRenderSettings render;
    render.codepoint = settings.codepoint;
    // A mode outside 1..7 is pulled to the nearest end.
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
    // When every candidate is kept, the score becomes the ink overlap with the full drawing,
    // RenderBitmap, instead of the pixel percentage taken from CompareBitmap.
    if (settings.keepEveryCandidate)
        result.candidateScore = drawingInkOverlap(sample, renderer_.RenderBitmap());
    return result;
}

} // namespace glyphscope
