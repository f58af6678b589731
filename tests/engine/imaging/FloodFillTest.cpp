/*
 * Tests the grab tool: FTFloodFill starts at a seed pixel and takes every four-connected pixel
 * whose grey level lies within the range grabRangeFor gives for the seed's level and the slider
 * position. The result holds a mask cropped to the grabbed area and a copy of the picture with
 * those pixels turned red. An optional callback receives the time elapsed since a given start as
 * "MM:SS" text, and a seed outside the picture fills and reports nothing.
 */
#include "engine/imaging/FloodFill.h"

#include "ImagingTestSupport.h"

#include <gtest/gtest.h>
#include <regex>

using namespace glyphscope;
using glyphscope::testing::bitmapFromRows;
using glyphscope::testing::rowsOf;

namespace {

// Gives every pixel the same grey, so a seed anywhere inside grabs the whole field.
Bitmap greyField(int width, int height, int level) {
    Bitmap b(width, height);
    b.fill(rgb(level, level, level));
    return b;
}

} // namespace

TEST(FloodFill, RangeAroundTheSeedLevel) {
    struct Case {
        int level, position;
        GrabRange range;
    };
    // In this table the lower bound is either 0 or at least 50. At position 125 it jumps between
    // levels 61 (0 to 76) and 62 (50 to 78), and at 100 between 89 and 90. Moving the position up
    // to 140 narrows the range, so 255 gives 242 to 255 rather than 204 to 255.
    for (const Case& k :
         {Case{0, 125, {0, 50}}, Case{100, 125, {80, 125}}, Case{200, 125, {160, 250}},
          Case{255, 125, {204, 255}}, Case{61, 125, {0, 76}}, Case{62, 125, {50, 78}},
          Case{90, 100, {50, 90}}, Case{89, 100, {0, 89}}, Case{53, 140, {50, 74}},
          Case{52, 140, {0, 73}}, Case{20, 125, {0, 50}}, Case{255, 140, {242, 255}}})
        EXPECT_EQ(grabRangeFor(k.level, k.position), k.range) << k.level << " at " << k.position;
}

TEST(FloodFill, EverySeedLevelLiesInItsOwnRange) {
    // Covers every level at each slider position from 100 to 140, so the seed pixel itself always
    // qualifies and a fill is never empty when the seed lies inside the picture.
    for (int position = 100; position <= 140; ++position)
        for (int level = 0; level <= 255; ++level) {
            const GrabRange range = grabRangeFor(level, position);
            EXPECT_TRUE(range.lower <= level && level <= range.upper)
                << level << " at " << position;
        }
}

TEST(FloodFill, AMidDarkStrokeIsGrabbedWhole) {
    // A grey-55 stroke on white paper, as a scanned letter gives; the paper stays out.
    for (int level : {51, 55, 62, 89}) {
        Bitmap picture = bitmapFromRows({".....", ".###.", ".#...", ".###.", "....."});
        // Only the pixels that read as black are recoloured, so the paper stays pure white while
        // the stroke takes the grey under test.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) == kBlack)
                    picture.setPixel(x, y, rgb(level, level, level));
        const FloodFillResult result = FTFloodFill(picture, 2, 1, 125);
        // The mask is cropped to the stroke's bounding box, columns 1 to 3 and rows 1 to 3, so the
        // paper around it is absent.
        EXPECT_EQ(rowsOf(result.mask), (std::vector<std::string>{"###", "#..", "###"}))
            << "grey " << level;
    }
}

TEST(FloodFill, GrabsFourConnectedAreasWholeUpToTheEdges) {
    struct Case {
        const char* what;
        std::vector<std::string> picture;
        int seedX, seedY;
        std::vector<std::string> mask;
    };
    // The expected masks show that diagonal contact does not join areas, and that the area grows
    // both up and down from every pixel along a run.
    const Case cases[] = {
        {"character on the left and top edges",
         {"##...", "#....", "###..", "....#"},
         1,
         2,
         {"##.", "#..", "###"}},
        {"parts meeting only at a corner stay apart",
         {"##...", "##...", "..##.", "..##."},
         3,
         3,
         {"##", "##"}},
        {"a span reaches pixels above and below all along it",
         {"#.#.#", "#####", "#...#", ".....", "..#.."},
         0,
         0,
         {"#.#.#", "#####", "#...#"}},
        {"clicking the paper fills it around the character",
         {".....", ".##..", "....."},
         0,
         0,
         {"#####", "#..##", "#####"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bitmap picture = bitmapFromRows(c.picture);
        const FloodFillResult result = FTFloodFill(picture, c.seedX, c.seedY, 125);
        EXPECT_EQ(rowsOf(result.mask), c.mask);
        // Exactly the grabbed pixels turned red; nothing else changed.
        int red = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const Colour after = result.filled.pixel(x, y);
                red += after == kRed;
                if (after != kRed) {
                    EXPECT_EQ(after, picture.pixel(x, y)) << x << "," << y;
                }
            }
        int black = 0;
        for (const std::string& row : rowsOf(result.mask))
            black += int(std::count(row.begin(), row.end(), '#'));
        EXPECT_EQ(red, black);
    }
}

TEST(FloodFill, SeedOutsideThePictureFillsNothing) {
    const Bitmap field = greyField(4, 4, 0);
    for (auto [x, y] : {std::pair{4, 0}, std::pair{0, 4}, std::pair{-1, 2}}) {
        const FloodFillResult result = FTFloodFill(field, x, y, 125);
        EXPECT_TRUE(result.mask.empty());
        EXPECT_EQ(result.filled, field);
    }
}

TEST(FloodFill, ReportsElapsedMinutesAndSecondsFromTheFirstPixel) {
    std::vector<std::string> reports;
    // The start time lies 65 seconds in the past, so the first report, 65 seconds, reads "01:05".
    const auto pressed = std::chrono::steady_clock::now() - std::chrono::seconds(65);
    FTFloodFill(
        greyField(300, 300, 0), 150, 150, 125,
        [&](const std::string& elapsed) { reports.push_back(elapsed); }, pressed);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), "01:05");
    for (const std::string& report : reports)
        EXPECT_TRUE(std::regex_match(report, std::regex("\\d\\d:\\d\\d"))) << report;

    reports.clear(); // a click beside the picture fills nothing and so reports nothing
    // Here the start time is left to its default, and x 3 is one past the last column of the 3 x 3
    // field.
    FTFloodFill(greyField(3, 3, 0), 3, 1, 125,
                [&](const std::string& elapsed) { reports.push_back(elapsed); });
    EXPECT_TRUE(reports.empty());
}
