#include "matching/Similarity.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace glyphscope {
namespace {

// round(1.2 x width) without floating point: 1.2 x width never ends in exactly one half.
int scaledWidth(int width) {
    return (12 * width + 5) / 10;
}

bool isPaper(const std::uint8_t* p) {
    return (p[0] & p[1] & p[2]) == 0xFF;
}

} // namespace

bool widthsComparable(int sampleWidth, int comparisonWidth) {
    return scaledWidth(comparisonWidth) > sampleWidth && scaledWidth(sampleWidth) > comparisonWidth;
}

int agreeingPixels(const Bitmap& sample, const Bitmap& comparison) {
    const int width = sample.width();
    const int height = sample.height();
    // Two pixels agree when both are paper or both are ink; where the comparison bitmap ends,
    // it reads as ink.
    const int overlapWidth = std::min(width, comparison.width());
    const int overlapHeight = std::min(height, comparison.height());
    const int sampleBpp = sample.bytesPerPixel();
    const int comparisonBpp = comparison.bytesPerPixel();
    int matched = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = sample.row(y);
        int x = 0;
        if (y < overlapHeight) {
            const std::uint8_t* c = comparison.row(y);
            for (; x < overlapWidth; ++x, s += sampleBpp, c += comparisonBpp)
                matched += isPaper(s) == isPaper(c);
        }
        for (; x < width; ++x, s += sampleBpp)
            matched += !isPaper(s);
    }
    return matched;
}

double drawingInkOverlap(const Bitmap& sample, const Bitmap& drawing) {
    const int width = sample.width();
    const int height = sample.height();
    if (width <= 0 || height <= 0)
        return 0;
    // The drawing's ink box holds what is darker than mid grey, as a cleaned picture's ink is:
    // a light face has no black at all, and its faint edges are not where the strokes end.
    const int drawingBpp = drawing.bytesPerPixel();
    const auto isInk = [](const std::uint8_t* p) { return std::min({p[0], p[1], p[2]}) < 128; };
    const auto rowHasInk = [&](int y) {
        const std::uint8_t* p = drawing.row(y);
        for (int x = 0; x < drawing.width(); ++x, p += drawingBpp)
            if (isInk(p))
                return true;
        return false;
    };
    int top = 0, bottom = drawing.height() - 1;
    while (top <= bottom && !rowHasInk(top))
        ++top;
    if (top > bottom)
        return 0;
    while (!rowHasInk(bottom))
        --bottom;
    // Columns are read from each end up to the first ink only.
    int left = drawing.width(), right = -1;
    for (int y = top; y <= bottom; ++y) {
        const std::uint8_t* row = drawing.row(y);
        for (int x = 0; x < left; ++x)
            if (isInk(row + std::ptrdiff_t(x) * drawingBpp)) {
                left = x;
                break;
            }
        for (int x = drawing.width() - 1; x > right; --x)
            if (isInk(row + std::ptrdiff_t(x) * drawingBpp)) {
                right = x;
                break;
            }
    }
    // The drawing's ink box stretched (nearest pixel) over the sample, and the two compared as
    // darkness: a grey edge pixel of the drawing counts as partly ink, so a stroke a pixel
    // heavier or lighter than the sample's costs only part of its pixels.
    std::vector<int> columnOffsets(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columnOffsets[std::size_t(x)] = (left + x * (right - left + 1) / width) * drawingBpp;
    const int sampleBpp = sample.bytesPerPixel();
    long both = 0;
    long either = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = sample.row(y);
        const std::uint8_t* d = drawing.row(top + y * (bottom - top + 1) / height);
        for (int x = 0; x < width; ++x, s += sampleBpp) {
            const int sampleInk = isPaper(s) ? 0 : 255;
            const std::uint8_t* p = d + columnOffsets[std::size_t(x)];
            const int drawingInk = 255 - std::min({p[0], p[1], p[2]});
            both += std::min(sampleInk, drawingInk);
            either += std::max(sampleInk, drawingInk);
        }
    }
    return either > 0 ? 100.0 * double(both) / double(either) : 0;
}

void CountPixelMatches(const Bitmap& sample, const Bitmap& comparison, int& Total, int& Matched,
                       int& Mismatched) {
    Total = sample.width() * sample.height();
    Matched = widthsComparable(sample.width(), comparison.width())
                  ? agreeingPixels(sample, comparison)
                  : 0;
    Mismatched = Total - Matched;
}

double matchPercentage(int matched, int total) {
    return total > 0 ? double(matched) * 100.0 / double(total) : 0.0;
}

bool isAcceptedMatch(int matched, int total, int threshold) {
    // Whole numbers compared exactly: matched / total x 100 >= threshold.
    return matched > 0 && total > 0 &&
           std::int64_t(matched) * 100 >= std::int64_t(threshold) * total;
}

} // namespace glyphscope
