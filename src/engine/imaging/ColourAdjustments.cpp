#include "engine/imaging/ColourAdjustments.h"

#include "engine/imaging/Arithmetic.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace glyphscope {
namespace {

using ChannelTable = std::array<std::uint8_t, 256>;

std::uint8_t brightened(int c, int amount) {
    return std::uint8_t(amount > 0 ? std::min(255, c + amount) : std::max(0, c + amount));
}

std::uint8_t contrasted(int v, int k) {
    const int d = (std::abs(127 - v) * k) / 255;
    return std::uint8_t(ClampByte(v > 127 ? v + d : v - d));
}

ChannelTable brightnessTable(int amount) {
    ChannelTable table;
    for (int c = 0; c < 256; ++c)
        table[c] = brightened(c, amount);
    return table;
}

ChannelTable contrastTable(int k) {
    ChannelTable table;
    for (int v = 0; v < 256; ++v)
        table[v] = contrasted(v, k);
    return table;
}

// The two divisions of RGBToHSV by a pixel's own value and spread, tabulated once so that a
// conversion costs lookups instead of divisions.
struct HsvDivisionTables {
    std::array<std::array<std::uint8_t, 256>, 256> saturation; // [v][d] = MulDiv(d, 255, v)
    std::array<std::array<std::int16_t, 511>, 256> hueStep;    // [d][x + 255] = MulDiv(x, 60, d)
    HsvDivisionTables() {
        for (int v = 0; v < 256; ++v)
            for (int d = 0; d <= v; ++d)
                saturation[v][d] = std::uint8_t(v == 0 ? 0 : MulDiv(d, 255, v));
        for (int d = 1; d < 256; ++d)
            for (int x = -255; x <= 255; ++x)
                hueStep[d][x + 255] = std::int16_t(MulDiv(x, 60, d));
    }
};

const HsvDivisionTables& hsvDivisions() {
    static const HsvDivisionTables tables;
    return tables;
}

inline HSV toHsv(const HsvDivisionTables& divisions, int r, int g, int b) {
    const int minimum = std::min({r, g, b});
    HSV hsv;
    hsv.v = std::max({r, g, b});
    const int d = hsv.v - minimum;
    hsv.s = divisions.saturation[hsv.v][d]; // MulDiv(d, 255, v), 0 when v is 0
    if (hsv.s == 0)
        return hsv;
    // The hue from the largest channel, tested red, then green, then blue; written as
    // selections rather than branches, since neighbouring pixels of a photo differ in this.
    const bool redIsLargest = r == hsv.v;
    const bool greenIsLargest = !redIsLargest && g == hsv.v;
    const int base = redIsLargest ? 0 : (greenIsLargest ? 120 : 240);
    const int difference = redIsLargest ? g - b : (greenIsLargest ? b - r : r - g);
    hsv.h = base + divisions.hueStep[d][difference + 255]; // MulDiv(difference, 60, d)
    if (hsv.h < 0)
        hsv.h += 360;
    return hsv;
}

inline Colour toRgb(int h, int s, int v) {
    if (s == 0)
        return rgb(std::uint8_t(v), std::uint8_t(v), std::uint8_t(v));
    if (h == 360)
        h = 0;
    const int f = h % 60;
    const int i = h / 60;
    const int p = v - (v * s) / 255;
    const int q = v - (v * s * f) / 15300;
    const int t = v - (v * s * (60 - f)) / 15300;
    // Which of v, p, q, t becomes red, green and blue in each sixth of the hue circle.
    static constexpr std::uint8_t kSector[6][3] = {{0, 3, 1}, {2, 0, 1}, {1, 0, 3},
                                                   {1, 2, 0}, {3, 1, 0}, {0, 1, 2}};
    if (i < 0 || i > 5)
        return 0;
    const int values[4] = {v, p, q, t};
    const std::uint8_t* sector = kSector[i];
    return rgb(std::uint8_t(values[sector[0]]), std::uint8_t(values[sector[1]]),
               std::uint8_t(values[sector[2]]));
}

// The HSV step of the colour sliders for one setting, followed by a per-channel table (the
// identity, or brightness then contrast). With a setting above 0 the result depends only on a
// pixel's saturation and value, so it is tabulated for all of them up front.
class HsvAdjustment {
public:
    HsvAdjustment(int hue, int sat, int val, const ChannelTable& channels)
        : replaces_(hue > 0 || sat > 0 || val > 0), channels_(channels) {
        if (!replaces_)
            return;
        bySaturationAndValue_.resize(256 * 256);
        for (int s = 0; s < 256; ++s)
            for (int v = 0; v < 256; ++v)
                bySaturationAndValue_[std::size_t(s * 256 + v)] =
                    finish(toRgb(std::abs(hue), std::abs(sat - s), std::abs(val - v)));
    }

    Colour operator()(Colour c) const {
        const int r = redOf(c), g = greenOf(c), b = blueOf(c);
        if (replaces_) {
            const int v = std::max({r, g, b});
            const int s = divisions_.saturation[v][v - std::min({r, g, b})];
            return bySaturationAndValue_[std::size_t(s * 256 + v)];
        }
        const HSV hsv = toHsv(divisions_, r, g, b);
        return finish(toRgb(hsv.h, hsv.s, hsv.v));
    }

private:
    Colour finish(Colour c) const {
        return rgb(channels_[redOf(c)], channels_[greenOf(c)], channels_[blueOf(c)]);
    }

    const HsvDivisionTables& divisions_ = hsvDivisions();
    bool replaces_;
    ChannelTable channels_;
    std::vector<Colour> bySaturationAndValue_;
};

ChannelTable identityTable() {
    ChannelTable table;
    for (int c = 0; c < 256; ++c)
        table[c] = std::uint8_t(c);
    return table;
}

// Runs f(colour) -> colour over every pixel of source into target (same size), computing f
// only when the colour differs from the previous pixel's: pictures are mostly runs of equal
// colours, and the HSV round trip costs divisions.
template <typename PixelFunction>
void mapPixels(const Bitmap& source, Bitmap& target, const PixelFunction& f) {
    const int from = source.bytesPerPixel();
    const int to = target.bytesPerPixel();
    Colour lastIn = kInvalidColour;
    Colour lastOut = 0;
    for (int y = 0; y < source.height(); ++y) {
        const std::uint8_t* s = source.row(y);
        std::uint8_t* d = target.row(y);
        for (int x = 0; x < source.width(); ++x, s += from, d += to) {
            const Colour in = rgb(s[2], s[1], s[0]);
            if (in != lastIn) {
                lastIn = in;
                lastOut = f(in);
            }
            d[0] = blueOf(lastOut);
            d[1] = greenOf(lastOut);
            d[2] = redOf(lastOut);
        }
    }
}

void mapChannels(Bitmap& bitmap, const ChannelTable& table) {
    const int bpp = bitmap.bytesPerPixel();
    for (int y = 0; y < bitmap.height(); ++y) {
        std::uint8_t* p = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x, p += bpp) {
            p[0] = table[p[0]];
            p[1] = table[p[1]];
            p[2] = table[p[2]];
        }
    }
}

} // namespace

HSV RGBToHSV(int r, int g, int b) {
    return toHsv(hsvDivisions(), r, g, b);
}

Colour HSVToRGB(int h, int s, int v) {
    return toRgb(h, s, v);
}

Bitmap AdjustHSV(const Bitmap& source, int hue, int sat, int val) {
    Bitmap result(source.width(), source.height(), source.format());
    mapPixels(source, result, HsvAdjustment(hue, sat, val, identityTable()));
    return result;
}

void AdjustBrightness(const Bitmap& source, Bitmap& target, int amount) {
    if (target.width() != source.width() || target.height() != source.height() ||
        target.format() != Bitmap::Format::Bgr24)
        target = Bitmap(source.width(), source.height());
    const ChannelTable table = brightnessTable(amount);
    target.draw(source, 0, 0);
    mapChannels(target, table);
}

void AdjustContrast(Bitmap& bitmap, int k) {
    mapChannels(bitmap, contrastTable(k));
}

Bitmap ApplyColorAdjustments(const Bitmap& base, int hue, int sat, int val, int brightnessPosition,
                             int contrastPosition) {
    // The three steps in one pass: the HSV colour of each pixel, then one table that holds
    // brightness followed by contrast for each channel value.
    const ChannelTable brightness = brightnessTable(int(roundHalfEven(brightnessPosition * 2.25L)));
    const ChannelTable contrast = contrastTable(int(roundHalfEven(contrastPosition * 2.25L)));
    ChannelTable combined;
    for (int c = 0; c < 256; ++c)
        combined[c] = contrast[brightness[c]];
    Bitmap result(base.width(), base.height());
    mapPixels(base, result, HsvAdjustment(hue, sat, val, combined));
    return result;
}

} // namespace glyphscope
