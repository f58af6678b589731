#include "engine/imaging/AutoClean.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace glyphscope {
namespace {

// Islands smaller than this many pixels are noise at any size: a JPEG block edge, a dust dot.
constexpr int kSpeckPixels = 3;
// Islands smaller than this share of the largest island are noise too: the dot of an "i" is
// about a tenth of its stem, ringing round a stroke far less.
constexpr double kSpeckShare = 0.02;
// The share of the ink's pixels, its darkest, that tell how dark the ink itself is: the rest of
// its class is edges and noise (measured on photo-like and JPEG lettering: 0.05 to 0.3 do alike).
constexpr double kInkCoreShare = 0.2;

std::uint8_t greyOf(const std::uint8_t* p) {
    return std::uint8_t((77 * p[2] + 151 * p[1] + 28 * p[0]) >> 8);
}

std::vector<std::uint8_t> greyLevels(const Bitmap& picture) {
    std::vector<std::uint8_t> grey(std::size_t(picture.width()) * std::size_t(picture.height()));
    const int bpp = picture.bytesPerPixel();
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* row = picture.row(y);
        for (int x = 0; x < picture.width(); ++x)
            grey[std::size_t(y) * std::size_t(picture.width()) + std::size_t(x)] =
                greyOf(row + x * bpp);
    }
    return grey;
}

// Labels the 8-connected islands of ink and clears the small ones; returns how many went.
int dropSpecks(std::vector<std::uint8_t>& ink, int width, int height) {
    std::vector<int> label(ink.size(), -1);
    std::vector<int> sizes;
    std::vector<int> stack;
    for (std::size_t start = 0; start < ink.size(); ++start) {
        if (!ink[start] || label[start] >= 0)
            continue;
        const int id = int(sizes.size());
        int size = 0;
        stack.push_back(int(start));
        label[start] = id;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            ++size;
            const int x = at % width, y = at / width;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                        continue;
                    const std::size_t next = std::size_t(ny) * std::size_t(width) + std::size_t(nx);
                    if (ink[next] && label[next] < 0) {
                        label[next] = id;
                        stack.push_back(int(next));
                    }
                }
        }
        sizes.push_back(size);
    }
    if (sizes.empty())
        return 0;
    const int largest = *std::max_element(sizes.begin(), sizes.end());
    const int smallest = std::max(kSpeckPixels, int(kSpeckShare * largest + 0.5));
    int dropped = 0;
    for (const int size : sizes)
        dropped += size < smallest;
    for (std::size_t i = 0; i < ink.size(); ++i)
        if (ink[i] && sizes[std::size_t(label[i])] < smallest)
            ink[i] = 0;
    return dropped;
}

// The level that a share of a class's pixels lies at or beyond, counted from its far end: the
// darkest levels of a dark class, the lightest of a light one.
int levelOfShare(const std::array<std::uint64_t, 256>& histogram, int from, int to, double share,
                 bool fromDark) {
    std::uint64_t total = 0;
    for (int level = from; level <= to; ++level)
        total += histogram[std::size_t(level)];
    std::uint64_t seen = 0;
    for (int step = 0; step <= to - from; ++step) {
        const int level = fromDark ? from + step : to - step;
        seen += histogram[std::size_t(level)];
        if (double(seen) >= share * double(total))
            return level;
    }
    return fromDark ? to : from;
}

// Otsu's level parts ink from paper, but where the ink is a small share of the picture it lies
// nearer the paper than halfway: blurred and anti-aliased edges then become ink, and strokes
// come out heavier than the face that drew them (a face's drawing is cut where its coverage is
// one half, and a heavier sibling would be preferred). The level halfway between the ink's own
// darkness (the darker part of its class, away from its grey edges) and the paper's is where an
// edge's coverage is one half.
int halfwayLevel(const std::array<std::uint64_t, 256>& histogram, int split, bool lightInk) {
    const int inkFrom = lightInk ? split + 1 : 0, inkTo = lightInk ? 255 : split;
    const int paperFrom = lightInk ? 0 : split + 1, paperTo = lightInk ? split : 255;
    const int ink = levelOfShare(histogram, inkFrom, inkTo, kInkCoreShare, !lightInk);
    const int paper = levelOfShare(histogram, paperFrom, paperTo, 0.5, true);
    return std::clamp((ink + paper) / 2, 0, 254);
}

} // namespace

int otsuThreshold(const std::array<std::uint64_t, 256>& histogram) {
    double total = 0, sum = 0;
    for (int level = 0; level < 256; ++level) {
        total += double(histogram[std::size_t(level)]);
        sum += double(level) * double(histogram[std::size_t(level)]);
    }
    double darkCount = 0, darkSum = 0, bestVariance = -1;
    int best = 0;
    for (int level = 0; level < 255; ++level) {
        darkCount += double(histogram[std::size_t(level)]);
        darkSum += double(level) * double(histogram[std::size_t(level)]);
        const double lightCount = total - darkCount;
        if (darkCount == 0 || lightCount == 0)
            continue;
        const double difference = darkSum / darkCount - (sum - darkSum) / lightCount;
        const double variance = darkCount * lightCount * difference * difference;
        if (variance > bestVariance) {
            bestVariance = variance;
            best = level;
        }
    }
    return best;
}

Bitmap AutoClean(const Bitmap& picture, AutoCleanOutcome* outcome) {
    AutoCleanOutcome result;
    const int width = picture.width(), height = picture.height();
    Bitmap cleaned(std::max(width, 0), std::max(height, 0));
    if (picture.empty()) {
        if (outcome)
            *outcome = result;
        return cleaned;
    }
    const std::vector<std::uint8_t> grey = greyLevels(picture);
    std::array<std::uint64_t, 256> histogram{};
    for (const std::uint8_t level : grey)
        ++histogram[level];
    result.threshold = otsuThreshold(histogram);

    // The paper is the class most of the border belongs to, unless it is also the smaller
    // class: a character cut tight touches the border with its strokes.
    long darkBorder = 0, border = 0;
    const auto countBorder = [&](int x, int y) {
        ++border;
        darkBorder +=
            grey[std::size_t(y) * std::size_t(width) + std::size_t(x)] <= result.threshold;
    };
    for (int x = 0; x < width; ++x) {
        countBorder(x, 0);
        countBorder(x, height - 1);
    }
    for (int y = 1; y + 1 < height; ++y) {
        countBorder(0, y);
        countBorder(width - 1, y);
    }
    std::uint64_t darkPixels = 0;
    for (int level = 0; level <= result.threshold; ++level)
        darkPixels += histogram[std::size_t(level)];
    result.inverted = 2 * darkBorder > border && 2 * darkPixels > grey.size();

    std::vector<std::uint8_t> ink(grey.size());
    const bool uniform = std::count(histogram.begin(), histogram.end(), 0u) >= 255;
    if (!uniform) {
        result.threshold = halfwayLevel(histogram, result.threshold, result.inverted);
        for (std::size_t i = 0; i < grey.size(); ++i)
            ink[i] = (grey[i] <= result.threshold) != result.inverted;
    }
    result.specksDropped = dropSpecks(ink, width, height);

    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = cleaned.row(y);
        for (int x = 0; x < width; ++x)
            if (ink[std::size_t(y) * std::size_t(width) + std::size_t(x)])
                std::memset(row + 3 * x, 0, 3);
    }
    if (outcome)
        *outcome = result;
    return cleaned;
}

} // namespace glyphscope
