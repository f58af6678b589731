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

double stretchedInkOverlap(const Bitmap& sample, const Bitmap& comparison) {
    const int width = sample.width();
    const int height = sample.height();
    if (width <= 0 || height <= 0 || comparison.width() <= 0 || comparison.height() <= 0)
        return 0;
    const int sampleBpp = sample.bytesPerPixel();
    // Where each of the sample's columns reads the comparison row, in bytes.
    std::vector<int> columnOffsets(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columnOffsets[std::size_t(x)] = x * comparison.width() / width * comparison.bytesPerPixel();
    int both = 0;
    int either = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = sample.row(y);
        const std::uint8_t* c = comparison.row(y * comparison.height() / height);
        for (int x = 0; x < width; ++x, s += sampleBpp) {
            const bool sampleInk = !isPaper(s);
            const bool comparisonInk = !isPaper(c + columnOffsets[std::size_t(x)]);
            both += sampleInk && comparisonInk;
            either += sampleInk || comparisonInk;
        }
    }
    return either > 0 ? 100.0 * both / either : 0;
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
