#include "engine/matching/Similarity.h"

#include <gtest/gtest.h>

namespace glyphscope {
namespace {

struct WidthCase {
    int sample;
    int comparison;
    bool comparable;
};

TEST(Similarity, WidthTestRoundsOnePointTwoTimesEachWidth) {
    const WidthCase cases[] = {
        {20, 24, false}, // 1.2 x 20 = 24 is not above 24
        {20, 23, true},  // 27.6 -> 28 > 20 and 24 > 23
        {10, 12, false}, {12, 10, false}, {10, 11, true},
        {11, 10, true},  {3, 3, true}, // 3.6 -> 4 > 3
        {2, 2, false},                 // 2.4 -> 2
        {1, 1, false},   {70, 70, true},  {30, 0, false},
        {30, 36, false}, {30, 35, true},
    };
    for (const WidthCase& c : cases)
        EXPECT_EQ(widthsComparable(c.sample, c.comparison), c.comparable)
            << c.sample << " vs " << c.comparison;
}

// A 10 x 10 sample: paper above, ink in the left half of the lower five rows.
Bitmap lowerLeftInk() {
    Bitmap sample(10, 10);
    for (int y = 5; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            sample.setPixel(x, y, kBlack);
    return sample;
}

struct Counts {
    int total = -1, matched = -1, mismatched = -1;
};

Counts count(const Bitmap& sample, const Bitmap& comparison) {
    Counts c;
    CountPixelMatches(sample, comparison, c.total, c.matched, c.mismatched);
    return c;
}

TEST(Similarity, IdenticalBitmapsMatchEveryPixel) {
    const Bitmap sample = lowerLeftInk();
    const Counts c = count(sample, sample);
    EXPECT_EQ(c.total, 100);
    EXPECT_EQ(c.matched, 100);
    EXPECT_EQ(c.mismatched, 0);
    EXPECT_DOUBLE_EQ(matchPercentage(c.matched, c.total), 100.0);
}

TEST(Similarity, OutsideTheComparisonBitmapIsInk) {
    // A white comparison bitmap of the sample's width and half its height: the upper rows
    // agree (paper), below it sample ink matches and sample paper does not.
    const Counts lower = count(lowerLeftInk(), Bitmap(10, 5));
    EXPECT_EQ(lower.matched, 50 + 25);
    EXPECT_EQ(lower.mismatched, 25);
    // Narrower (9 columns): column 9 reads as ink, and is paper in the sample.
    const Counts narrower = count(lowerLeftInk(), Bitmap(9, 10));
    EXPECT_EQ(narrower.matched, 90 - 25);
    EXPECT_EQ(narrower.mismatched, 35);
}

TEST(Similarity, AnythingButExactWhiteIsInk) {
    const Bitmap sample = lowerLeftInk();
    Bitmap comparison = sample;
    comparison.setPixel(0, 9, rgb(128, 128, 128)); // grey over sample ink: agrees
    comparison.setPixel(9, 0, rgb(255, 255, 254)); // near-white over sample paper: disagrees
    const Counts c = count(sample, comparison);
    EXPECT_EQ(c.matched, 99);
    EXPECT_EQ(c.mismatched, 1);
}

TEST(Similarity, FailedWidthTestCountsEverythingMismatched) {
    const Bitmap sample = lowerLeftInk();
    for (const Bitmap& comparison : {Bitmap(12, 10), Bitmap(0, 10)}) {
        const Counts c = count(sample, comparison);
        EXPECT_EQ(c.total, 100);
        EXPECT_EQ(c.matched, 0);
        EXPECT_EQ(c.mismatched, 100);
    }
}

TEST(Similarity, AcceptanceIncludesTheThresholdItself) {
    EXPECT_TRUE(isAcceptedMatch(80, 100, 80));
    EXPECT_TRUE(isAcceptedMatch(4, 5, 80));
    EXPECT_FALSE(isAcceptedMatch(7999, 10000, 80));
    EXPECT_TRUE(isAcceptedMatch(100, 100, 100));
    EXPECT_FALSE(isAcceptedMatch(0, 100, 0)); // nothing matched is never a match
    EXPECT_FALSE(isAcceptedMatch(0, 0, 50));
}

// A white bitmap with a rectangle filled with one colour.
Bitmap withRectangle(int width, int height, int left, int top, int right, int bottom,
                     Colour colour) {
    Bitmap bitmap(width, height);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            bitmap.setPixel(x, y, colour);
    return bitmap;
}

TEST(Similarity, DrawingScoreStretchesTheDrawingsInkBoxOverTheSample) {
    // The sample: an 8 x 6 ink box, all ink. The drawings are 31 pixels wide, so that a row's
    // bytes do not fall into whole 8-byte steps and its last pixel is read on its own.
    const Bitmap sample = withRectangle(8, 6, 0, 0, 8, 6, kBlack);
    const Colour grey = rgb(100, 100, 100); // darker than mid grey, no black pixel
    const Colour faint = rgb(200, 200, 200);
    Bitmap fringed = withRectangle(31, 23, 8, 4, 27, 19, faint);
    for (int y = 5; y < 18; ++y)
        for (int x = 9; x < 26; ++x)
            fringed.setPixel(x, y, kBlack);
    const struct {
        const char* what;
        Bitmap drawing;
        double score;
    } cases[] = {
        {"twice the size, elsewhere", withRectangle(31, 23, 9, 5, 25, 17, kBlack), 100},
        {"up to the last pixel of the rows", withRectangle(31, 23, 15, 0, 31, 23, kBlack), 100},
        {"ink only in the rows' last pixel", withRectangle(31, 23, 30, 5, 31, 17, kBlack), 100},
        {"a light face's grey ink", withRectangle(31, 23, 9, 5, 25, 17, grey), 155 * 100.0 / 255},
        {"a faint fringe is not ink", fringed, 100},
        {"only faint pixels", withRectangle(31, 23, 9, 5, 25, 17, faint), 0},
        {"white", Bitmap(31, 23), 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(drawingInkOverlap(sample, c.drawing), c.score, 1e-9) << c.what;

    // The right half of the drawing's box is paper: half the sample's ink is shared.
    Bitmap halfPaper = withRectangle(31, 23, 9, 5, 25, 17, kBlack);
    for (int y = 5; y < 17; ++y)
        for (int x = 17; x < 24; ++x)
            halfPaper.setPixel(x, y, kWhite);
    // Column 24 keeps the box as it was; the sample's right half reads the paper.
    EXPECT_NEAR(drawingInkOverlap(sample, halfPaper), 50, 1e-9);
}

} // namespace
} // namespace glyphscope
