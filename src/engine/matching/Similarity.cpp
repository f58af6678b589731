#include "engine/matching/Similarity.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// The rough candidate score reads about this many points across and down a sample at most.
constexpr int kRoughGrid = 24;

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
    const auto darkness = [](const std::uint8_t* p) {
        return 255 - std::min(p[0], std::min(p[1], p[2]));
    };
    const auto isInk = [&](const std::uint8_t* p) { return darkness(p) > 127; };
    // Whether pixels [from, to) of row y hold ink. In 24-bit rows a pixel is ink exactly when
    // one of its bytes is under 128, so a span without ink has the top bit of every byte set:
    // one pass of ANDs over the bytes tells, much faster than pixel by pixel.
    const auto spanHasInk = [&](int y, int from, int to) {
        const std::uint8_t* p = drawing.row(y) + std::ptrdiff_t(from) * drawingBpp;
        if (drawingBpp != 3) {
            for (int x = from; x < to; ++x, p += drawingBpp)
                if (isInk(p))
                    return true;
            return false;
        }
        constexpr std::uint64_t kTopBits = 0x8080808080808080u;
        std::uint64_t all = kTopBits;
        const std::uint8_t* const end = p + 3 * (to - from);
        for (; end - p >= 8; p += 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            all &= word;
        }
        for (; p < end; ++p)
            all &= std::uint64_t(*p) | ~std::uint64_t(0xFF);
        return (all & kTopBits) != kTopBits;
    };
    const int drawingWidth = drawing.width();
    int top = 0, bottom = drawing.height() - 1;
    while (top <= bottom && !spanHasInk(top, 0, drawingWidth))
        ++top;
    if (top > bottom)
        return 0;
    while (!spanHasInk(bottom, 0, drawingWidth))
        --bottom;
    // The columns beyond the box found so far are looked at only when they hold ink.
    int left = drawingWidth, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const std::uint8_t* row = drawing.row(y);
        if (left > 0 && spanHasInk(y, 0, left))
            for (int x = 0; x < left; ++x)
                if (isInk(row + std::ptrdiff_t(x) * drawingBpp)) {
                    left = x;
                    break;
                }
        if (right < drawingWidth - 1 && spanHasInk(y, right + 1, drawingWidth))
            for (int x = drawingWidth - 1; x > right; --x)
                if (isInk(row + std::ptrdiff_t(x) * drawingBpp)) {
                    right = x;
                    break;
                }
    }
    // The drawing's ink box stretched (nearest pixel) over the sample, and the two compared as
    // darkness: a grey edge pixel of the drawing counts as partly ink, so a stroke a pixel
    // heavier or lighter than the sample's costs only part of its pixels.
    // A rough score needs no more than about kRoughGrid points across and down: a larger
    // sample is read every step pixels.
    const int step = std::max(1, std::max(width, height) / kRoughGrid);
    std::vector<int> columnOffsets;
    for (int x = 0; x < width; x += step)
        columnOffsets.push_back((left + x * (right - left + 1) / width) * drawingBpp);
    const std::ptrdiff_t sampleStride = std::ptrdiff_t(step) * sample.bytesPerPixel();
    long both = 0;
    long either = 0;
    for (int y = 0; y < height; y += step) {
        const std::uint8_t* s = sample.row(y);
        const std::uint8_t* d = drawing.row(top + y * (bottom - top + 1) / height);
        for (const int offset : columnOffsets) {
            const int sampleInk = isPaper(s) ? 0 : 255;
            const int drawingInk = darkness(d + offset);
            both += std::min(sampleInk, drawingInk);
            either += std::max(sampleInk, drawingInk);
            s += sampleStride;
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
