// Resizing, rotating and aspect-preserving fitting.

#include "engine/imaging/AspectFit.h"
#include "engine/imaging/GeometryChanges.h"
#include "engine/imaging/InkRuns.h"
#include "engine/imaging/Resampling.h"
#include "engine/imaging/Rotation.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

using namespace glyphscope;

namespace {

// Distinct colours so that any misplaced pixel shows.
Bitmap numbered(int width, int height) {
    // Each channel value is cast to std::uint8_t, so x * 40 wraps from x 7 onward (7 * 40 = 280
    // gives 24). Colours are therefore distinct only within seven columns and seven rows.
    Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.setPixel(x, y, rgb(std::uint8_t(x * 40), std::uint8_t(y * 40), 7));
    return b;
}

} // namespace

TEST(Rotation, RotatedSizeAtTypicalAnglesAndScales) {
    struct Case {
        int width, height;
        double angle, scale;
        Size expected;
    };
    // Turning by 90, -90 or 450 degrees swaps width and height, and turning by 360 or -180 keeps
    // them. The scale is a percentage, and a side below one pixel comes out as 1: 2 x 10 at 30 %
    // gives 1 x 3. At 45 degrees, 100 x 100 gives 141, the diagonal 141.4 cut down.
    for (const Case& k : {Case{40, 20, 0, 100, {40, 20}}, Case{40, 20, 90, 100, {20, 40}},
                          Case{40, 20, -90, 100, {20, 40}}, Case{40, 20, 360, 100, {40, 20}},
                          Case{40, 20, -180, 100, {40, 20}}, Case{40, 20, 90, 50, {10, 20}},
                          Case{2, 10, 0, 30, {1, 3}}, Case{100, 100, 45, 100, {141, 141}},
                          Case{1, 1, 0, 30, {1, 1}}, Case{40, 20, 450, 100, {20, 40}}}) {
        const Bitmap b(k.width, k.height);
        EXPECT_EQ(RotatedSize(b, k.angle, k.scale), k.expected)
            << k.width << "x" << k.height << " at " << k.angle << " and " << k.scale << "%";
    }
    // At 300 %, 20000 columns would become 60000; that size is refused with Error rather than
    // returned.
    EXPECT_THROW(RotatedSize(Bitmap(20000, 10), 0, 300), Error);
}

TEST(Rotation, QuarterTurnMovesTheTopRowToTheRightColumn) {
    const Bitmap source = numbered(3, 2);
    const Size size = RotatedSize(source, 90, 100);
    Bitmap target(size.width, size.height);
    // The centre given is half the target size; with y pointing down, a 90-degree turn puts source
    // row 0 into target column 1.
    RotateBilinear(source, target, size.width / 2, size.height / 2, 90);
    ASSERT_EQ(target.width(), 2);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(target.pixel(1, y), source.pixel(y, 0)) << y;
        EXPECT_EQ(target.pixel(0, y), source.pixel(y, 1)) << y;
    }
    Bitmap same(3, 2);
    RotateBilinear(source, same, 1, 1, 0);
    EXPECT_EQ(same, source);
}

TEST(Rotation, PixelsWithoutASourceStayAsTheyWere) {
    Bitmap source(4, 4);
    source.fill(kBlack);
    const Size size = RotatedSize(source, 45, 100);
    Bitmap target(size.width, size.height);
    // The corners of the target have no source pixel behind them after a 45-degree turn, so they
    // keep the white of a new bitmap.
    RotateBilinear(source, target, size.width / 2, size.height / 2, 45);
    EXPECT_EQ(target.pixel(0, 0), kWhite);
    EXPECT_EQ(target.pixel(size.width / 2, size.height / 2), kBlack);
}

TEST(Resampling, EqualSizesCopyAndEnlargingInterpolates) {
    const Bitmap source = numbered(5, 4);
    Bitmap target(5, 4, Bitmap::Format::Bgr32);
    // The target's format becomes Bgr24, and at equal sizes every colour is copied exactly.
    ResampleBilinear(source, target);
    EXPECT_EQ(target.format(), Bitmap::Format::Bgr24);
    EXPECT_EQ(target, source);

    Bitmap pair(2, 1);
    pair.setPixel(0, 0, kBlack);
    pair.setPixel(1, 0, rgb(200, 200, 200));
    Bitmap wider(3, 1);
    ResampleBilinear(pair, wider);
    // Steps of MulDiv(1, 65536, 3) = 21845: weights 21845 and 43690 of 65536 for the 200.
    EXPECT_EQ(wider.pixel(0, 0), kBlack);
    // 200 * 21845 / 65536 is 66.7 and 200 * 43690 / 65536 is 133.3; both are cut down, not
    // rounded.
    EXPECT_EQ(wider.pixel(1, 0), rgb(66, 66, 66));
    EXPECT_EQ(wider.pixel(2, 0), rgb(133, 133, 133));

    // A strong enlargement reaches the last column without reading past it.
    Bitmap stripe(2, 1);
    stripe.fill(rgb(90, 90, 90));
    Bitmap large(2000, 1);
    ResampleBilinear(stripe, large);
    EXPECT_EQ(large.pixel(1999, 0), rgb(90, 90, 90));
}

TEST(GeometryChanges, SlidersRebuildTheDefaultPictureFromTheOpenedOne) {
    const Bitmap opened = numbered(40, 20);
    // The sliders' scale is a percentage, so 50 halves 40 x 20 to 20 x 10.
    const Bitmap scaled = scaledUnrotated(opened, 50);
    EXPECT_EQ(scaled.width(), 20);
    EXPECT_EQ(scaled.height(), 10);

    // A quarter turn of the halved picture swaps its size to 10 x 20.
    const Bitmap rotated = ApplyRotation(opened, scaled, 90, 50);
    EXPECT_EQ(rotated.width(), 10);
    EXPECT_EQ(rotated.height(), 20);

    const Bitmap rotatedFull = rotatedAtFullSize(opened, 90);
    // Resizing to 50 % after the full-size quarter turn gives the same 10 x 20 as rotating the
    // scaled picture.
    const Bitmap resized = ApplyResize(opened, rotatedFull, scaled, 90, 50);
    EXPECT_EQ(resized.width(), 10);
    EXPECT_EQ(resized.height(), 20);

    // Back at 0 degrees and 100 %, the picture is the opened one exactly.
    const Bitmap restored = ApplyRotation(opened, scaledUnrotated(opened, 100), 0, 100);
    EXPECT_EQ(restored, opened);
    EXPECT_EQ(ApplyResize(opened, rotatedFull, scaledUnrotated(opened, 100), 0, 100), opened);
}

TEST(AspectFit, TallCharacterFillsTheHeightCentred) {
    Bitmap tall(40, 90);
    tall.fill(kBlack);
    const Bitmap box = DisplayAspectBitmap(tall, 70, 70);
    ASSERT_EQ(box.width(), 70);
    ASSERT_EQ(box.height(), 70);
    // MulDiv(70, 40, 90) = 31 columns, starting at (70 - 31) div 2 = 19.
    EXPECT_EQ(NextInkRun(box, 0), (InkRun{19, 0, 50, 70}));

    Bitmap wide(90, 30);
    wide.fill(kBlack);
    // A 90 x 30 picture fills the width. Its height becomes MulDiv(70, 30, 90) = 23, starting at
    // (70 - 23) div 2 = 23, so the run ends at 46.
    EXPECT_EQ(NextInkRun(DisplayAspectBitmap(wide, 70, 70), 0), (InkRun{0, 23, 70, 46}));

    // An empty source gives a white picture of the requested box size.
    EXPECT_EQ(DisplayAspectBitmap(Bitmap(), 8, 8), Bitmap(8, 8));
}

TEST(AspectFit, StretchTakesWholePixelsWithoutBlending) {
    Bitmap checker(2, 2);
    checker.setPixel(0, 0, kBlack);
    checker.setPixel(1, 1, kBlack);
    // Tripling 2 x 2 to 6 x 6 maps each source pixel onto a 3 x 3 block with no grey in between,
    // so the checker pattern keeps hard edges.
    const Bitmap big = DisplayAspectBitmap(checker, 6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(big.pixel(x, y), (x < 3) == (y < 3) ? kBlack : kWhite) << x << "," << y;
}
