#include "engine/matching/RefinedMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace glyphscope {
namespace {

// The glyph is drawn with an em this many pixels high: several times the grid, so that area
// averaging down to the grid gives true grey edges whatever the font's hinting does.
constexpr int kDrawEmPixels = 160;
// The smallest em a glyph is also drawn at, as the sample's size: below it no face draws a
// letter that can be told from another.
constexpr int kSmallestEmPixels = 6;
// How many pixels above and below its estimate the sample's em is looked for (measured on the
// catalogue benchmark: 1 and 2 gain on small and screen letters alike, 2 on words too).
constexpr int kSampleSizeSpread = 2;
// How strongly a different width-to-height ratio and a different amount of ink count against a
// face (per unit of the logarithm of the ratio).
constexpr double kAspectWeight = 1.5;
constexpr double kInkWeight = 0.5;
// The similarity is half the correlation of the grids as they are and half that of the grids
// blurred: the first tells fine detail apart, the second forgives a pixel of misplacement
// (measured on the accuracy benchmark, each alone loses on one kind of picture).
constexpr double kBlurredShare = 0.5;

struct InkBox {
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive
    bool empty() const { return right < left; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The ink box of a width x height picture whose coverage is ink(x, y), 0..1.
template <class Ink> InkBox inkBoxOf(int width, int height, Ink ink) {
    InkBox box{width, height, -1, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink(x, y) > 0) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// A drawing's ink box holds what is at least half covered, as a sample's holds what is darker
// than mid grey: the faint edge pixels round a glyph drawn small would widen its box by a pixel
// or two each way, which is much of a small sample's size.
constexpr std::uint8_t kHalf = 128;

// The ink box of a drawn glyph. The drawing is already about as large as its ink, so only
// the margins are read: rows from each end up to the first ink, and in every row columns from
// each end up to the first ink.
InkBox inkBoxOf(const GlyphCoverage& glyph) {
    const auto row = [&glyph](int y) { return glyph.values + std::size_t(y) * glyph.width; };
    const auto rowHasInk = [&](int y) {
        return std::any_of(row(y), row(y) + glyph.width, [](std::uint8_t v) { return v >= kHalf; });
    };
    InkBox box{glyph.width, 0, -1, glyph.rows - 1};
    while (box.top < glyph.rows && !rowHasInk(box.top))
        ++box.top;
    if (box.top == glyph.rows)
        return InkBox{};
    while (!rowHasInk(box.bottom))
        --box.bottom;
    for (int y = box.top; y <= box.bottom; ++y) {
        const std::uint8_t* values = row(y);
        for (int x = 0; x < box.left && x < glyph.width; ++x)
            if (values[x] >= kHalf) {
                box.left = x;
                break;
            }
        for (int x = glyph.width - 1; x > box.right; --x)
            if (values[x] >= kHalf) {
                box.right = x;
                break;
            }
    }
    return box;
}

// How source pixels 0..count-1 of a line spread over the cells of a line of cells, count
// pixels becoming cells cells: for each pixel, the cells it overlaps and by how much (measured
// in cells).
struct Spread {
    std::vector<int> first;   // per pixel: its first entry in cell and share
    std::vector<int> cell;    // the cells, pixel after pixel
    std::vector<float> share; // how much of the cell the pixel covers
};
Spread spreadOf(int count, int cells) {
    Spread spread;
    const double scale = double(cells) / count;
    spread.first.reserve(std::size_t(count) + 1);
    for (int i = 0; i < count; ++i) {
        spread.first.push_back(int(spread.cell.size()));
        const double from = i * scale, to = (i + 1) * scale;
        for (int c = int(from); c < cells && c < to; ++c) {
            spread.cell.push_back(c);
            spread.share.push_back(float(std::min(to, c + 1.0) - std::max(from, double(c))));
        }
    }
    spread.first.push_back(int(spread.cell.size()));
    return spread;
}

// Area averaging of the box of the picture into a width x height grid: every source pixel
// spreads over the grid cells it overlaps, in proportion to the overlap. Done down, whole rows
// at a time (long runs of one multiply-add), then across the grid's few rows. inkRow(y, line)
// fills line with the coverage (0..1) of row y's pixels from box.left to box.right.
template <class InkRow>
CoverageGrid averaged(const InkBox& box, int width, int height, InkRow inkRow) {
    const Spread across = spreadOf(box.width(), width);
    const Spread down = spreadOf(box.height(), height);
    const auto boxWidth = std::size_t(box.width());
    std::vector<float> tall(boxWidth * std::size_t(height), 0.0f); // grid rows, source columns
    std::vector<float> line(boxWidth);
    for (int y = 0; y < box.height(); ++y) {
        inkRow(box.top + y, line.data());
        for (int k = down.first[std::size_t(y)]; k < down.first[std::size_t(y) + 1]; ++k) {
            float* cells = tall.data() + std::size_t(down.cell[std::size_t(k)]) * boxWidth;
            const float share = down.share[std::size_t(k)];
            for (std::size_t x = 0; x < boxWidth; ++x)
                cells[x] += line[x] * share;
        }
    }
    CoverageGrid grid{width, height, std::vector<float>(std::size_t(width) * height, 0.0f)};
    for (int gy = 0; gy < height; ++gy) {
        const float* source = tall.data() + std::size_t(gy) * boxWidth;
        float* cells = grid.values.data() + std::size_t(gy) * width;
        for (std::size_t x = 0; x < boxWidth; ++x) {
            if (source[x] == 0)
                continue;
            for (int k = across.first[x]; k < across.first[x + 1]; ++k)
                cells[across.cell[std::size_t(k)]] += source[x] * across.share[std::size_t(k)];
        }
    }
    // Overlaps are measured in grid cells, so a cell that is wholly ink sums to 1.
    for (float& value : grid.values)
        value = std::min(1.0f, value);
    return grid;
}

double meanOf(const CoverageGrid& grid) {
    double sum = 0;
    for (const float value : grid.values)
        sum += value;
    return grid.values.empty() ? 0 : sum / double(grid.values.size());
}

// A [1 2 1] blur in both directions: a pixel of misplacement still overlaps. Beyond the grid
// is paper.
CoverageGrid blurred(const CoverageGrid& grid) {
    const int width = grid.width, height = grid.height;
    const auto blur = [](float before, float value, float after) {
        return (before + 2 * value + after) / 4;
    };
    std::vector<float> across(grid.values.size());
    for (int y = 0; y < height; ++y) {
        const float* in = grid.values.data() + std::size_t(y) * width;
        float* out = across.data() + std::size_t(y) * width;
        if (width == 1) {
            out[0] = blur(0, in[0], 0);
            continue;
        }
        out[0] = blur(0, in[0], in[1]);
        for (int x = 1; x + 1 < width; ++x)
            out[x] = blur(in[x - 1], in[x], in[x + 1]);
        out[width - 1] = blur(in[width - 2], in[width - 1], 0);
    }
    CoverageGrid result{width, height, std::vector<float>(grid.values.size())};
    for (int y = 0; y < height; ++y) {
        const float* middle = across.data() + std::size_t(y) * width;
        const float* above = y > 0 ? middle - width : nullptr;
        const float* below = y + 1 < height ? middle + width : nullptr;
        float* out = result.values.data() + std::size_t(y) * width;
        if (above && below)
            for (int x = 0; x < width; ++x)
                out[x] = blur(above[x], middle[x], below[x]);
        else
            for (int x = 0; x < width; ++x)
                out[x] = blur(above ? above[x] : 0.0f, middle[x], below ? below[x] : 0.0f);
    }
    return result;
}

GridStats statsOf(const CoverageGrid& grid) {
    GridStats stats;
    stats.mean = meanOf(grid);
    double squares = 0;
    for (const float value : grid.values)
        squares += (value - stats.mean) * (value - stats.mean);
    stats.spread = std::sqrt(squares);
    return stats;
}

// The correlation of a sample's grid, whose stats are known, with a drawing's grid of the same
// size: one pass over both.
double correlation(const CoverageGrid& sample, const GridStats& sampleStats,
                   const CoverageGrid& drawn) {
    double sum = 0, squares = 0, products = 0;
    for (std::size_t i = 0; i < drawn.values.size(); ++i) {
        const double a = sample.values[i], b = drawn.values[i];
        sum += b, squares += b * b, products += a * b;
    }
    const double count = double(drawn.values.size());
    const double mean = sum / count;
    const double covariance = products - count * sampleStats.mean * mean;
    const double variance = squares - sum * mean;
    // A drawing of one even colour does not correlate (rounding may leave a trace of variance).
    if (sampleStats.spread <= 0 || variance <= 1e-9 * count)
        return 0;
    return covariance / (sampleStats.spread * std::sqrt(variance));
}

} // namespace

namespace {

// The sample's picture with its ink box: what the grids of a sample are made from.
struct SampleInk {
    Bitmap picture;
    InkBox box;
    // Ink is darkness: a cleaned sample's black is wholly ink, the grey edges of one that was
    // not cleaned partly.
    float at(int x, int y) const {
        const std::uint8_t* p = picture.row(y) + x * 3;
        return float(255 - std::min({p[0], p[1], p[2]})) / 255.0f;
    }
};

// Its box holds what is darker than mid grey, so that the faint noise round a picture's
// lettering does not widen it.
SampleInk sampleInk(const Bitmap& sample) {
    SampleInk ink{sample, {}};
    ink.picture.setFormat(Bitmap::Format::Bgr24);
    ink.box = inkBoxOf(ink.picture.width(), ink.picture.height(),
                       [&ink](int x, int y) { return ink.at(x, y) > 0.5f ? 1.0f : 0.0f; });
    return ink;
}

PreparedSample preparedOnGrid(const SampleInk& ink, int width, int height) {
    PreparedSample prepared;
    const InkBox& box = ink.box;
    prepared.grid = averaged(box, width, height, [&](int y, float* line) {
        for (int x = 0; x < box.width(); ++x)
            line[x] = ink.at(box.left + x, y);
    });
    prepared.blurredGrid = blurred(prepared.grid);
    prepared.gridStats = statsOf(prepared.grid);
    prepared.blurredStats = statsOf(prepared.blurredGrid);
    prepared.aspect = double(box.width()) / box.height();
    prepared.inkHeight = box.height();
    prepared.inkShare = meanOf(prepared.grid);
    return prepared;
}

} // namespace

PreparedSample prepareSample(const Bitmap& sample, int maxGridHeight) {
    if (sample.empty())
        return {};
    const SampleInk ink = sampleInk(sample);
    if (ink.box.empty())
        return {};
    const int height = std::min(ink.box.height(), std::max(1, maxGridHeight));
    const int width =
        std::max(1, int(std::lround(double(ink.box.width()) * height / ink.box.height())));
    return preparedOnGrid(ink, width, height);
}

PreparedSample prepareSampleOnGrid(const Bitmap& sample, int width, int height) {
    if (sample.empty() || width <= 0 || height <= 0)
        return {};
    const SampleInk ink = sampleInk(sample);
    return ink.box.empty() ? PreparedSample{} : preparedOnGrid(ink, width, height);
}

CoverageGrid drawingOnGrid(const GlyphCoverage& drawing, int width, int height, double& aspect) {
    aspect = 0;
    const InkBox box = inkBoxOf(drawing);
    if (box.empty() || width <= 0 || height <= 0)
        return {};
    aspect = double(box.width()) / box.height();
    return averaged(box, width, height, [&drawing, &box](int y, float* line) {
        const std::uint8_t* values =
            drawing.values + std::size_t(y) * std::size_t(drawing.width) + std::size_t(box.left);
        for (int x = 0, count = box.width(); x < count; ++x)
            line[x] = float(values[x]) / 255.0f;
    });
}

RefinedMeasure::RefinedMeasure(FontRegistry& registry)
    : text_(registry), lightText_(registry, Hinting::Light) {}

double RefinedMeasure::score(const PreparedSample& sample, char32_t character,
                             const std::string& faceName, bool bold, bool italic) {
    if (sample.grid.values.empty())
        return 0;
    const LogicalFont font{faceName, -kDrawEmPixels, bold, italic};
    if (!text_.hasGlyph(font, character))
        return 0;
    // Drawn large, the glyph is its outline as designed. Drawn at the size the sample's letters
    // have, it is what a text engine makes of it on a screen or in a picture: hinting moves stems
    // and edges to whole pixels and changes proportions by a few per cent at small sizes, in full
    // as the system hints or only vertically as browsers and desktops do. A sample was drawn one
    // of these ways, so the closest drawing counts. The sample's em is only estimated from its
    // height, which hinting itself rounds, so the ems round it are tried.
    const GlyphCoverage large = text_.coverage(font, character);
    const double designed = drawingLikeness(sample, large);
    const InkBox box = inkBoxOf(large);
    if (box.empty())
        return designed;
    const int em =
        std::clamp(int(std::lround(double(kDrawEmPixels) * sample.inkHeight / box.height())),
                   kSmallestEmPixels, kDrawEmPixels);
    double best = designed;
    for (int size = std::max(kSmallestEmPixels, em - kSampleSizeSpread);
         size <= em + kSampleSizeSpread; ++size) {
        const LogicalFont atSampleSize{faceName, -size, bold, italic};
        best = std::max({best, drawingLikeness(sample, text_.coverage(atSampleSize, character)),
                         drawingLikeness(sample, lightText_.coverage(atSampleSize, character))});
    }
    return best;
}

double drawingLikeness(const PreparedSample& sample, const GlyphCoverage& drawing) {
    if (sample.grid.values.empty())
        return 0;
    const InkBox box = inkBoxOf(drawing);
    if (box.empty())
        return 0;

    // A row at a time from a pointer of its own, so that the conversion runs vectorised.
    const auto inkRow = [&drawing, &box](int y, float* line) {
        const std::uint8_t* values =
            drawing.values + std::size_t(y) * std::size_t(drawing.width) + std::size_t(box.left);
        for (int x = 0, count = box.width(); x < count; ++x)
            line[x] = float(values[x]) / 255.0f;
    };
    const CoverageGrid drawn = averaged(box, sample.grid.width, sample.grid.height, inkRow);
    return likeness(sample, drawn, double(box.width()) / box.height());
}

double likeness(const PreparedSample& sample, const CoverageGrid& drawn, double drawnAspect) {
    const double similarity =
        kBlurredShare * correlation(sample.blurredGrid, sample.blurredStats, blurred(drawn)) +
        (1 - kBlurredShare) * correlation(sample.grid, sample.gridStats, drawn);
    const double inkShare = meanOf(drawn);
    if (similarity <= 0 || inkShare <= 0 || sample.inkShare <= 0 || drawnAspect <= 0)
        return 0;
    return 100 * similarity *
           std::exp(-kAspectWeight * std::abs(std::log(sample.aspect / drawnAspect))) *
           std::exp(-kInkWeight * std::abs(std::log(sample.inkShare / inkShare)));
}

} // namespace glyphscope
