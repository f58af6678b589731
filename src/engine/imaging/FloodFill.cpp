#include "engine/imaging/FloodFill.h"

#include "engine/imaging/Arithmetic.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace glyphscope {
namespace {

using Clock = std::chrono::steady_clock;

std::string elapsedText(Clock::time_point start) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", int(seconds / 60 % 60), int(seconds % 60));
    return text;
}

// The millisecond clock the progress report watches.
std::int64_t tickOf(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Constant-time range membership: a pixel is in range when it is a pure grey whose level the
// table marks. Filled pixels are red, never grey, so they drop out of the range.
class RangeTest {
public:
    RangeTest(const Bitmap& bitmap, GrabRange range) : bpp_(bitmap.bytesPerPixel()) {
        levels_.fill(false);
        for (int g = range.lower; g <= range.upper; ++g)
            levels_[std::size_t(g)] = true;
    }
    bool operator()(const std::uint8_t* row, int x) const {
        const std::uint8_t* p = row + std::ptrdiff_t(x) * bpp_;
        const std::uint8_t level = p[0];
        return levels_[level] & (p[1] == level) & (p[2] == level);
    }

private:
    int bpp_;
    std::array<bool, 256> levels_;
};

struct Point {
    int x;
    int y;
};

// Columns [left, right) of row y.
struct Span {
    int y;
    int left;
    int right;
};

} // namespace

GrabRange grabRangeFor(int level, int rangePosition) {
    GrabRange range;
    range.upper = int(std::min(roundHalfEven((long double)rangePosition / 100 * level), 255LL));
    range.lower = int(roundHalfEven((long double)(rangePosition - 45) / 100 * level));
    // Dark seeds take everything from black up. The seed's own level stays inside: a range
    // of 0..50 around a level of 51 to 89 would grab nothing at all.
    if (range.lower < 50) {
        range.lower = 0;
        range.upper = std::max(range.upper, 50);
    }
    range.lower = std::min(range.lower, 255);
    return range;
}

FloodFillResult FTFloodFill(Bitmap grey, int seedX, int seedY, int rangePosition,
                            const FloodFillProgress& progress, Clock::time_point startTime) {
    const int width = grey.width();
    const int height = grey.height();
    // The filled spans, kept to draw the mask at the end: the mask then needs only the size of
    // the filled area rather than that of the whole picture.
    std::vector<Span> spans;
    Span extent{height, width, -1}; // top row, leftmost column, rightmost column (exclusive)
    int bottom = -1;

    if (seedX >= 0 && seedY >= 0 && seedX < width && seedY < height) {
        const GrabRange range = grabRangeFor(redOf(grey.pixel(seedX, seedY)), rangePosition);
        const RangeTest inRange(grey, range);
        const int bpp = grey.bytesPerPixel();

        bool reported = false;
        std::int64_t lastPixelTick = 0;
        std::vector<Point> pending{{seedX, seedY}};
        while (!pending.empty()) {
            auto [x, y] = pending.back();
            pending.pop_back();
            std::uint8_t* row = grey.row(y);
            while (x > 0 && inRange(row, x - 1))
                --x;
            if (x >= width || !inRange(row, x))
                continue;

            const std::int64_t spanStartTick = tickOf(Clock::now());
            if (progress && (!reported || lastPixelTick < spanStartTick))
                progress(elapsedText(startTime));
            reported = true;

            const int spanLeft = x;
            while (x < width && inRange(row, x))
                ++x;
            for (std::uint8_t* p = row + std::ptrdiff_t(spanLeft) * bpp;
                 p < row + std::ptrdiff_t(x) * bpp; p += bpp) {
                p[0] = blueOf(kRed);
                p[1] = greenOf(kRed);
                p[2] = redOf(kRed);
            }
            // One pending point per stretch of in-range pixels above and below the span: every
            // such stretch is reached, and each is entered once from this span.
            for (const int neighbour : {y - 1, y + 1}) {
                if (neighbour < 0 || neighbour >= height)
                    continue;
                const std::uint8_t* next = grey.row(neighbour);
                bool open = false;
                for (int i = spanLeft; i < x; ++i) {
                    const bool in = inRange(next, i);
                    if (in && !open)
                        pending.push_back({i, neighbour});
                    open = in;
                }
            }
            spans.push_back({y, spanLeft, x});
            extent = {std::min(extent.y, y), std::min(extent.left, spanLeft),
                      std::max(extent.right, x)};
            bottom = std::max(bottom, y);
            lastPixelTick = tickOf(Clock::now());
        }
    }

    // The mask: the filled pixels black on white over their extent. A four-connected area
    // covers one unbroken stretch of columns and has ink in its first and last rows, so this
    // is already the area cut to its ink, as the crop of a whole-picture mask would give.
    FloodFillResult result;
    if (!spans.empty()) {
        result.mask = Bitmap(extent.right - extent.left, bottom - extent.y + 1);
        for (const Span& span : spans)
            std::memset(result.mask.row(span.y - extent.y) +
                            std::ptrdiff_t(span.left - extent.left) * 3,
                        0, std::size_t(span.right - span.left) * 3);
    }
    result.filled = std::move(grey);
    return result;
}

} // namespace glyphscope
