/*
 * Recolours a bitmap by HSV, brightness and contrast. Brightness and contrast act on each channel
 * byte alone, so they become 256-entry lookup tables that mapChannels applies. The HSV step needs
 * the whole pixel, so it goes through mapPixels, which reuses the result for runs of equal colour.
 * RGBToHSV and HSVToRGB work in whole numbers, with hue in degrees and saturation and value on
 * 0..255. ApplyColorAdjustments chains all three steps in one pass over the pixels, applying
 * brightness before contrast.
 */
#include "imaging/ColourAdjustments.h"

#include "imaging/Arithmetic.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace glyphscope {
namespace {

using ChannelTable = std::array<std::uint8_t, 256>;

std::uint8_t brightened(int c, int amount) {
    // The value is clamped on the side the amount pushes it: c 250 with amount 10 gives 255, and c
    // 5 with amount -10 gives 0. An amount of 0 leaves c unchanged.
    return std::uint8_t(amount > 0 ? std::min(255, c + amount) : std::max(0, c + amount));
}

std::uint8_t contrasted(int v, int k) {
    // Moves v away from 127 by the share k/255 of its distance, truncated: v 200 with k 128 gives
    // d 36 and so 236. A v of 127 never moves, and a negative k pulls values toward 127.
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

// The colour AdjustHSV gives one pixel.
Colour adjustedColour(Colour c, int hue, int sat, int val) {
    // With any positive parameter, the pixel keeps its saturation and value only as distances from
    // sat and val, and takes |hue| as its hue. Otherwise the pixel goes to HSV and back with its
    // own values. A |hue| above 360 falls outside HSVToRGB's sectors and gives black.
    const HSV hsv = RGBToHSV(redOf(c), greenOf(c), blueOf(c));
    if (hue > 0 || sat > 0 || val > 0)
        return HSVToRGB(std::abs(hue), std::abs(sat - hsv.s), std::abs(val - hsv.v));
    return HSVToRGB(hsv.h, hsv.s, hsv.v);
}

// Runs f(colour) -> colour over every pixel of source into target (same size), computing f
// only when the colour differs from the previous pixel's: pictures are mostly runs of equal
// colours, and the HSV round trip costs divisions.
template <typename PixelFunction>
void mapPixels(const Bitmap& source, Bitmap& target, PixelFunction f) {
    const int from = source.bytesPerPixel();
    const int to = target.bytesPerPixel();
    // The cache carries across rows, so a row that begins with the previous row's last colour
    // reuses that colour's result.
    Colour lastIn = kInvalidColour;
    Colour lastOut = 0;
    for (int y = 0; y < source.height(); ++y) {
        const std::uint8_t* s = source.row(y);
        std::uint8_t* d = target.row(y);
        for (int x = 0; x < source.width(); ++x, s += from, d += to) {
            // Bytes are read in blue, green, red order. from and to step each side by its own
            // pixel size, so source and target may differ in bytes per pixel; only the first three
            // target bytes are written.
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
            // Only the first three bytes of each pixel go through the table; any further byte is
            // left as it was.
            p[0] = table[p[0]];
            p[1] = table[p[1]];
            p[2] = table[p[2]];
        }
    }
}

} // namespace

HSV RGBToHSV(int r, int g, int b) {
    const int minimum = std::min({r, g, b});
    HSV hsv;
    hsv.v = std::max({r, g, b});
    const int d = hsv.v - minimum;
    // Saturation is the spread of the channels relative to the largest, scaled to 255. Black and
    // greys give 0 and return before any hue is computed.
    hsv.s = hsv.v == 0 ? 0 : MulDiv(d, 255, hsv.v);
    if (hsv.s == 0)
        return hsv;
    // The sector is chosen by the largest channel, with red winning ties and then green. For
    // example, r 255, g 0, b 128 gives about -30, which the wrap below turns into 330.
    if (r == hsv.v)
        hsv.h = MulDiv(g - b, 60, d);
    else if (g == hsv.v)
        hsv.h = 120 + MulDiv(b - r, 60, d);
    else
        hsv.h = 240 + MulDiv(r - g, 60, d);
    if (hsv.h < 0)
        hsv.h += 360;
    return hsv;
}

Colour HSVToRGB(int h, int s, int v) {
    if (s == 0)
        return rgb(std::uint8_t(v), std::uint8_t(v), std::uint8_t(v));
    if (h == 360)
        h = 0;
    // i is the 60-degree sector and f the position inside it; 15300 is 60 times 255, which undoes
    // both scales at once. For h 90, s 255, v 255: i is 1, f is 30, p is 0, and q and t are 128,
    // giving red 128, green 255, blue 0.
    const int f = h % 60;
    const int i = h / 60;
    const int p = v - (v * s) / 255;
    const int q = v - (v * s * f) / 15300;
    const int t = v - (v * s * (60 - f)) / 15300;
    auto make = [](int r, int g, int b) {
        return rgb(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b));
    };
    switch (i) {
    case 0:
        return make(v, t, p);
    case 1:
        return make(q, v, p);
    case 2:
        return make(p, v, t);
    case 3:
        return make(p, q, v);
    case 4:
        return make(t, p, v);
    case 5:
        return make(v, p, q);
    default:
        // Sectors past 5, which come from h above 360, give black.
        return 0;
    }
}

Bitmap AdjustHSV(const Bitmap& source, int hue, int sat, int val) {
    // The result keeps the source's size and format.
    Bitmap result(source.width(), source.height(), source.format());
    mapPixels(source, result, [=](Colour c) { return adjustedColour(c, hue, sat, val); });
    return result;
}

void AdjustBrightness(const Bitmap& source, Bitmap& target, int amount) {
    // target is rebuilt only when its size or format does not fit; otherwise its buffer is reused
    // and overwritten by the copy of source.
    if (target.width() != source.width() || target.height() != source.height() ||
        target.format() != Bitmap::Format::Bgr24)
        target = Bitmap(source.width(), source.height());
    const ChannelTable table = brightnessTable(amount);
    target.draw(source, 0, 0);
    mapChannels(target, table);
}

// Works in place: the bitmap's own channel bytes are mapped through the table.
void AdjustContrast(Bitmap& bitmap, int k) { mapChannels(bitmap, contrastTable(k)); }

Bitmap ApplyColorAdjustments(const Bitmap& base, int hue, int sat, int val,
                             int brightnessPosition, int contrastPosition) {
    // The three steps in one pass: the HSV colour of each pixel, then one table that holds
    // brightness followed by contrast for each channel value.
    const ChannelTable brightness = brightnessTable(int(roundHalfEven(brightnessPosition * 2.25L)));
    // Both slider positions are scaled by 2.25 and rounded half to even, so 100 gives 225, and 10
    // gives 22.5, rounded to 22.
    const ChannelTable contrast = contrastTable(int(roundHalfEven(contrastPosition * 2.25L)));
    ChannelTable combined;
    // Brightness is looked up first: with amount 22, c 250 becomes 255 before contrast maps it.
    for (int c = 0; c < 256; ++c)
        combined[c] = contrast[brightness[c]];
    Bitmap result(base.width(), base.height());
    // The combined table is applied to the HSV result, so the colour cache in mapPixels covers all
    // three steps.
    mapPixels(base, result, [&](Colour c) {
        const Colour adjusted = adjustedColour(c, hue, sat, val);
        return rgb(combined[redOf(adjusted)], combined[greenOf(adjusted)],
                   combined[blueOf(adjusted)]);
    });
    return result;
}

} // namespace glyphscope
