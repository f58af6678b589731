// Arithmetic helpers and the colour operations: grey conversions, inversion, HSV, brightness,
// contrast, background clearing, four-neighbour averaging and 3 x 3 convolution.

#include "ImagingTestSupport.h"
#include "engine/imaging/AntiAlias.h"
#include "engine/imaging/Arithmetic.h"
#include "engine/imaging/BackgroundClearing.h"
#include "engine/imaging/ColourAdjustments.h"
#include "engine/imaging/Convolution.h"
#include "engine/imaging/GreyConversions.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

using namespace glyphscope;

namespace {

// Builds a bitmap of the given size with every pixel set to one colour.
Bitmap solid(int width, int height, Colour c) {
    Bitmap b(width, height);
    b.fill(c);
    return b;
}

// A 1 x 1 picture lets each case check one colour through an operation by itself.
Bitmap onePixel(Colour c) {
    return solid(1, 1, c);
}

} // namespace

TEST(Arithmetic, MulDivRoundsHalvesAwayFromZeroWithA64BitProduct) {
    struct Case {
        int a, b, c, expected;
    };
    // 70 * 40 / 90 is 31.1, giving 31, and 5 / 2 is 2.5, giving 3 and -3 whatever the signs. 65536
    // * 65536 is 2^32, which needs the 64-bit product before dividing back to 65536. A zero
    // divisor returns -1.
    for (const Case& k :
         {Case{70, 40, 90, 31}, Case{1, 1, 2, 1}, Case{-1, 1, 2, -1}, Case{5, 1, 2, 3},
          Case{-5, 1, 2, -3}, Case{5, 1, -2, -3}, Case{-5, -1, 2, 3}, Case{7, 1, 3, 2},
          Case{-7, 1, 3, -2}, Case{65536, 65536, 65536, 65536}, Case{1 << 30, 8, 16, 1 << 29},
          Case{3, 4, 0, -1}})
        EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.expected) << k.a << "*" << k.b << "/" << k.c;
}

TEST(Arithmetic, RoundTakesHalvesToTheEvenNeighbour) {
    struct Case {
        long double v;
        long long expected;
    };
    // 112.5 gives 112; the brightness slider at 50 produces this value (50 * 2.25).
    for (const Case& k :
         {Case{0.5L, 0}, Case{1.5L, 2}, Case{2.5L, 2}, Case{-0.5L, 0}, Case{-1.5L, -2},
          Case{-2.5L, -2}, Case{2.4L, 2}, Case{2.6L, 3}, Case{-2.6L, -3}, Case{112.5L, 112}}) {
        EXPECT_EQ(roundHalfEven(k.v), k.expected) << double(k.v);
        // The double overload must agree with the long double one on every case.
        EXPECT_EQ(roundHalfEven(double(k.v)), k.expected) << "as a double: " << double(k.v);
    }
}

TEST(GreyConversions, GrayscaleWeightsAndTheTrueColourCheck) {
    struct Case {
        Colour in;
        int grey;
    };
    // Each pure channel checks one weight and its rounding; (10, 20, 30) gives 18.
    for (const Case& k :
         {Case{rgb(255, 255, 255), 255}, Case{rgb(255, 0, 0), 76}, Case{rgb(0, 255, 0), 150},
          Case{rgb(0, 0, 255), 27}, Case{rgb(10, 20, 30), 18}}) {
        Bitmap b = onePixel(k.in);
        Grayscale(b);
        EXPECT_EQ(b.pixel(0, 0), rgb(k.grey, k.grey, k.grey)) << std::hex << k.in;
    }
    Bitmap wide(2, 2, Bitmap::Format::Bgr32);
    wide.setPixel(0, 0, rgb(200, 10, 10));
    const Bitmap before = wide;
    // A Bgr32 bitmap is refused with this message.
    try {
        Grayscale(wide);
        FAIL() << "a 32-bit bitmap was accepted";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "not a truecolor bmp");
    }
    // The comparison with the copy shows that the refusal comes before any pixel is written.
    EXPECT_EQ(wide, before);
}

TEST(GreyConversions, GrabGreyUsesItsOwnWeightsAndRounding) {
    struct Case {
        Colour in;
        int grey;
    };
    // 0.3, 0.6 and 0.1, not the weights of the "Gray scale" button: pure green gives 153 where
    // the button gives 150.
    for (const Case& k :
         {Case{rgb(0, 255, 0), 153}, Case{rgb(0, 0, 255), 26}, Case{rgb(10, 20, 30), 18},
          Case{rgb(100, 100, 100), 100}, Case{rgb(255, 255, 255), 255}, Case{rgb(0, 0, 0), 0}}) {
        Bitmap b = onePixel(k.in);
        // The function returns the bitmap it was given, so calls can be chained on the same
        // object.
        EXPECT_EQ(&GrayscaleForGrab(b), &b);
        EXPECT_EQ(b.pixel(0, 0), rgb(k.grey, k.grey, k.grey)) << std::hex << k.in;
    }
}

TEST(GreyConversions, ToBlackKeepsOnlyPureWhite) {
    Bitmap b = glyphscope::testing::bitmapFromRows({".o#r"}, Bitmap::Format::Bgr32);
    // One step below white in blue is enough to become ink.
    b.setPixel(3, 0, rgb(255, 255, 254));
    NonWhiteToBlack(b);
    // The result is 24-bit even though the input was Bgr32.
    EXPECT_EQ(b.format(), Bitmap::Format::Bgr24);
    EXPECT_EQ(glyphscope::testing::rowsOf(b), std::vector<std::string>{".###"});
}

TEST(GreyConversions, InvertTurnsEveryByteOfTheRowsIncludingPadding) {
    // Each byte is replaced by 255 minus itself, so white becomes black and (10, 20, 30) becomes
    // (245, 235, 225).
    Bitmap b(1, 2); // 3 pixel bytes and 1 padding byte per row, all 0xFF
    b.setPixel(0, 1, rgb(10, 20, 30));
    InvertImage(b);
    EXPECT_EQ(b.pixel(0, 0), kBlack);
    EXPECT_EQ(b.pixel(0, 1), rgb(245, 235, 225));
    // The padding byte after the pixel, 0xFF in a new bitmap, also ends up inverted, as 0.
    EXPECT_EQ(b.row(0)[3], 0); // padding

    Bitmap wide(1, 2, Bitmap::Format::Bgr32);
    wide.row(1)[3] = 0x12; // the fourth byte of a 32-bit pixel is inverted too
    InvertImage(wide);
    EXPECT_EQ(wide.row(1)[3], 0xED);
    EXPECT_EQ(wide.pixel(0, 1), kBlack);

    Bitmap oneRow = solid(3, 1, rgb(1, 2, 3));
    // A picture with a single row is refused with the bare message "Error", and its pixels are
    // left as they were.
    try {
        InvertImage(oneRow);
        FAIL() << "a one-row picture was inverted";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Error");
    }
    EXPECT_EQ(oneRow.pixel(2, 0), rgb(1, 2, 3));
}

TEST(ColourAdjustments, HsvConversionsOfKnownColours) {
    struct Case {
        int r, g, b;
        HSV hsv;
    };
    // For (200, 100, 100), S is (200 - 100) * 255 / 200 = 127.5, giving 128, and V is the largest
    // channel, 200. Black and greys have hue 0 and saturation 0.
    for (const Case& k : {Case{255, 0, 0, {0, 255, 255}}, Case{0, 255, 0, {120, 255, 255}},
                          Case{0, 0, 255, {240, 255, 255}}, Case{255, 0, 128, {330, 255, 255}},
                          Case{200, 100, 100, {0, 128, 200}}, Case{0, 0, 0, {0, 0, 0}},
                          Case{77, 77, 77, {0, 0, 77}}})
        EXPECT_EQ(RGBToHSV(k.r, k.g, k.b), k.hsv) << k.r << "," << k.g << "," << k.b;

    EXPECT_EQ(HSVToRGB(60, 255, 255), rgb(255, 255, 0));
    EXPECT_EQ(HSVToRGB(300, 255, 200), rgb(200, 0, 200));
    // Hue 360 wraps to hue 0, which is pure red.
    EXPECT_EQ(HSVToRGB(30, 255, 255), rgb(255, 128, 0)); // t = 255 - 127 (div)
    EXPECT_EQ(HSVToRGB(360, 255, 255), HSVToRGB(0, 255, 255));
    EXPECT_EQ(HSVToRGB(0, 255, 255), rgb(255, 0, 0));
}

TEST(ColourAdjustments, GreysSurviveTheRoundTripAndTheHueSlider) {
    // Every grey from 0 to 255 maps to hue 0, saturation 0 and value g, and converts back to the
    // same grey.
    for (int g = 0; g < 256; ++g) {
        const HSV hsv = RGBToHSV(g, g, g);
        ASSERT_EQ(hsv, (HSV{0, 0, g}));
        ASSERT_EQ(HSVToRGB(hsv.h, hsv.s, hsv.v), rgb(g, g, g));
    }
    Bitmap greys(256, 1);
    for (int g = 0; g < 256; ++g)
        greys.setPixel(g, 0, rgb(g, g, g));
    // Settings of zero leave every grey as it was, since each setting is a distance from the
    // pixel's own value.
    EXPECT_EQ(AdjustHSV(greys, 0, 0, 0), greys);
    // The hue setting replaces every pixel's hue, which a grey does not have.
    EXPECT_EQ(AdjustHSV(greys, 10, 0, 0), greys);
}

TEST(ColourAdjustments, SaturationAndValueSettingsAreDistancesFromThePixel) {
    // White has S 0 and V 255: saturation 255 gives |255 - 0| at the hue setting (0, red).
    EXPECT_EQ(AdjustHSV(onePixel(kWhite), 0, 255, 0).pixel(0, 0), rgb(255, 0, 0));
    // Black with value 200: V becomes |200 - 0|, S stays |0 - 0|: a grey of 200.
    EXPECT_EQ(AdjustHSV(onePixel(kBlack), 120, 0, 200).pixel(0, 0), rgb(200, 200, 200));
    // With saturation 255, hue 120 gives pure green, at V = |200 - 0| = 200.
    EXPECT_EQ(AdjustHSV(onePixel(kBlack), 120, 255, 200).pixel(0, 0), rgb(0, 200, 0));
}

TEST(ColourAdjustments, BrightnessAndContrastPerChannel) {
    struct Case {
        int amount;
        int in;
        int brightened;
    };
    // Brightness adds the amount to each channel and clips to 0..255: 200 + 100 stops at 255, and
    // 50 - 100 stops at 0.
    for (const Case& k : {Case{100, 200, 255}, Case{100, 10, 110}, Case{-100, 50, 0},
                          Case{-100, 180, 80}, Case{0, 77, 77}}) {
        Bitmap target;
        AdjustBrightness(onePixel(rgb(k.in, 0, 255)), target, k.amount);
        EXPECT_EQ(redOf(target.pixel(0, 0)), k.brightened) << k.amount << " " << k.in;
    }
    struct ContrastCase {
        int k;
        int in;
        int out;
    };
    // 127 and 128 are unchanged at either sign. A positive amount moves values away from them, so
    // 100 goes to 77 and 200 to 255. A negative amount moves values toward them, so 200 goes to
    // 136 and 50 to 117.
    for (const ContrastCase& c :
         {ContrastCase{225, 127, 127}, ContrastCase{225, 128, 128}, ContrastCase{225, 0, 0},
          ContrastCase{225, 255, 255}, ContrastCase{225, 200, 255}, ContrastCase{225, 100, 77},
          ContrastCase{-225, 200, 136}, ContrastCase{-225, 50, 117},
          ContrastCase{-225, 127, 127}}) {
        Bitmap b = onePixel(rgb(c.in, c.in, c.in));
        AdjustContrast(b, c.k);
        EXPECT_EQ(b.pixel(0, 0), rgb(c.out, c.out, c.out)) << c.k << " " << c.in;
    }
}

TEST(ColourAdjustments, SlidersWorkFromTheBaseWithRoundedAmounts) {
    Bitmap base(3, 1);
    base.setPixel(0, 0, rgb(100, 100, 100));
    base.setPixel(1, 0, rgb(200, 40, 0));
    base.setPixel(2, 0, kBlack);
    // Brightness 50 is Round(112.5) = 112 (halves to even), not 113.
    const Bitmap brighter = ApplyColorAdjustments(base, 0, 0, 0, 50, 0);
    EXPECT_EQ(brighter.pixel(0, 0), rgb(212, 212, 212));
    EXPECT_EQ(brighter.pixel(2, 0), rgb(112, 112, 112));
    // Each step in turn, as separate passes, gives the same picture.
    for (auto [hue, sat, val, brightness, contrast] :
         {std::array{0, 0, 0, 0, 0}, std::array{40, 0, 0, -30, 70}, std::array{0, 90, 30, 10, -50},
          std::array{200, 255, 255, 100, 100}}) {
        Bitmap stepped;
        AdjustBrightness(AdjustHSV(base, hue, sat, val), stepped,
                         int(roundHalfEven(brightness * 2.25L)));
        AdjustContrast(stepped, int(roundHalfEven(contrast * 2.25L)));
        EXPECT_EQ(ApplyColorAdjustments(base, hue, sat, val, brightness, contrast), stepped);
    }
    EXPECT_EQ(ApplyColorAdjustments(base, 0, 0, 0, 0, 0).pixel(0, 0), rgb(100, 100, 100));
}

TEST(BackgroundClearing, WhitensPixelsWhoseLargestChannelReachesTheThreshold) {
    struct Case {
        int threshold;
        Colour in;
        bool whitened;
    };
    for (const Case& k : {Case{255, rgb(255, 0, 0), true}, Case{255, rgb(254, 254, 254), false},
                          Case{250, rgb(10, 250, 10), true}, Case{250, rgb(249, 249, 249), false},
                          Case{0, kBlack, true}, Case{5, rgb(4, 0, 4), false}}) {
        // The largest channel must reach the threshold: 250 in green whitens at 250, and 249 in
        // every channel does not.
        const Bitmap result = ClearBackground(onePixel(k.in), std::uint8_t(k.threshold));
        EXPECT_EQ(result.pixel(0, 0), k.whitened ? kWhite : k.in)
            << k.threshold << " " << std::hex << k.in;
    }
}

TEST(AntiAlias, AveragesFourNeighboursInPlaceAndKeepsTheBorder) {
    Bitmap b(4, 3);
    b.fill(kBlack);
    b.setPixel(1, 1, rgb(100, 100, 100));
    b.setPixel(2, 1, rgb(200, 200, 200));
    // The pixels are updated in place from left to right, so a pixel reads the already-updated
    // value of its left neighbour.
    AntiAlias(b);
    // (1,1): right neighbour 200 -> 50; (2,1) reads the new left value 50 -> 12.
    EXPECT_EQ(b.pixel(1, 1), rgb(50, 50, 50));
    // (2, 1) averages the new 50 on its left with three black neighbours: 50 / 4 = 12.5, cut down
    // to 12.
    EXPECT_EQ(b.pixel(2, 1), rgb(12, 12, 12));

    // With only two columns or two rows, every pixel is on the border, so nothing changes.
    for (auto [w, h] : {std::pair{2, 5}, std::pair{5, 2}}) {
        Bitmap thin(w, h);
        for (int i = 0; i < w * h; ++i)
            thin.setPixel(i % w, i / w, rgb(i * 20, 0, 255 - i * 20));
        const Bitmap before = thin;
        AntiAlias(thin);
        EXPECT_EQ(thin, before) << w << "x" << h;
    }
}

TEST(Convolution, EdgeKernelSizesAndClamping) {
    struct Case {
        int width, height, resultWidth, resultHeight;
    };
    // The result loses one pixel on every side and never goes below zero: 5 x 2 gives 3 x 0, and 2
    // x 2 and 1 x 1 give empty pictures.
    for (const Case& k : {Case{3, 3, 1, 1}, Case{5, 2, 3, 0}, Case{2, 2, 0, 0}, Case{1, 1, 0, 0},
                          Case{7, 4, 5, 2}}) {
        const Bitmap result = Convolve3x3(Bitmap(k.width, k.height), EdgeDetectKernel, 0);
        EXPECT_EQ(result.width(), k.resultWidth) << k.width << "x" << k.height;
        EXPECT_EQ(result.height(), k.resultHeight) << k.width << "x" << k.height;
    }

    struct ValueCase {
        int centre, around, bias, expected;
    };
    // Results are clipped to 0..255 per channel. A uniform 7 gives 0 with no bias, and the bias is
    // added to the sum.
    for (const ValueCase& k :
         {ValueCase{100, 90, 0, 80}, ValueCase{255, 0, 0, 255}, ValueCase{0, 255, 0, 0},
          ValueCase{90, 100, 100, 20}, ValueCase{7, 7, 0, 0}}) {
        Bitmap b = solid(3, 3, rgb(k.around, k.around, k.around));
        b.setPixel(1, 1, rgb(k.centre, k.centre, k.centre));
        const Bitmap result = Convolve3x3(b, EdgeDetectKernel, k.bias);
        ASSERT_EQ(result.height(), 1);
        EXPECT_EQ(result.pixel(0, 0), rgb(k.expected, k.expected, k.expected));
    }
    // A kernel with a non-zero sum divides by it and truncates.
    const Kernel3x3 box = {{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}};
    Bitmap b = solid(3, 3, rgb(10, 0, 0));
    b.setPixel(1, 1, rgb(18, 0, 0)); // (8 * 10 + 18) / 9 = 10.9
    // The sum is 98, divided by the kernel sum 9 and cut down from 10.9 to 10.
    EXPECT_EQ(redOf(Convolve3x3(b, box, 0).pixel(0, 0)), 10);
}
