/*
 * Checks the ink-run scanner against pictures drawn from text and against a slow column-by-column
 * scan on random pictures, and checks that cropping keeps the rightmost run. allRuns chains scans,
 * each resuming at the previous run's right edge, so runs come left to right without overlap. The
 * literal scan is the reference: the fast scan and the crop must agree with it on every random
 * round, in both pixel formats.
 */
#include "engine/imaging/InkRuns.h"

#include "ImagingTestSupport.h"

#include <gtest/gtest.h>
#include <random>

using namespace glyphscope;
using glyphscope::testing::bitmapFromRows;
using glyphscope::testing::rowsOf;

namespace {

// The scan read literally: column by column through the colour-value access, rows 0..H and
// columns up to W inclusive, where outside positions are never ink.
std::optional<InkRun> literalNextInkRun(const Bitmap& b, int start) {
    auto columnHasInk = [&](int x) {
        // Reading y up to the height works because outside positions are never ink, so the extra
        // row adds nothing.
        for (int y = 0; y <= b.height(); ++y)
            if (b.pixel(x, y) == 0)
                return true;
        return false;
    };
    // Only columns left to right - 1 are tested, so ink in neighbouring columns cannot move a
    // run's top or bottom.
    auto rowHasInk = [&](int y, int left, int right) {
        for (int x = left; x < right; ++x)
            if (b.pixel(x, y) == 0)
                return true;
        return false;
    };
    int left = start;
    // A negative start reads outside columns, which hold no ink, until column 0 is reached.
    while (left <= b.width() && !columnHasInk(left))
        ++left;
    if (left > b.width())
        return std::nullopt;
    // The left column holds ink, so right is at least left + 1; the first column without ink, or
    // one past the width, stops it.
    int right = left + 1;
    while (columnHasInk(right))
        ++right;
    int top = 0;
    // This ends because the left column holds ink in some row.
    while (!rowHasInk(top, left, right))
        ++top;
    int bottom = b.height();
    // For {"#..#", "....", "#..#"} from 0: left 0, right 1, top 0, bottom 2, returned as {0, 0, 1,
    // 3} with right and bottom exclusive.
    while (!rowHasInk(bottom, left, right))
        --bottom;
    return InkRun{left, top, right, bottom + 1};
}

std::vector<InkRun> allRuns(const Bitmap& b) {
    std::vector<InkRun> runs;
    for (auto run = NextInkRun(b, 0); run; run = NextInkRun(b, run->right))
        runs.push_back(*run);
    return runs;
}

} // namespace

TEST(InkRuns, RunsOfTypicalPictures) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<InkRun> runs;
    };
    // Only exact black is ink, so the near-black 'o' pixels give no run; consecutive ink columns
    // form one run, so the diagonal pair gives {0, 0, 4, 3}.
    const Case cases[] = {
        {"no ink", {"....", "...."}, {}},
        {"very dark grey is not ink", {".oo.", ".oo."}, {}},
        {"touching every edge", {"#..#", "....", "#..#"}, {{0, 0, 1, 3}, {3, 0, 4, 3}}},
        {"double quote", {".#.#.", ".#.#.", "....."}, {{1, 0, 2, 2}, {3, 0, 4, 2}}},
        {"overlapping pair is one run", {"##..", ".##.", "..##", "...."}, {{0, 0, 4, 3}}},
        {"height is the run's own", {"..#.", "#.#.", "#..."}, {{0, 1, 1, 3}, {2, 0, 3, 2}}},
        {"one black pixel is a character", {".....", "..#..", "....."}, {{2, 1, 3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Bitmap::Format format : {Bitmap::Format::Bgr24, Bitmap::Format::Bgr32})
            EXPECT_EQ(allRuns(bitmapFromRows(c.rows, format)), c.runs);
    }
}

TEST(InkRuns, ScanStartsAtTheGivenColumnEvenInsideARun) {
    const Bitmap b = bitmapFromRows({".####.", "....#."});
    // Starting inside the run cuts it at column 3; the '#' in row 1 makes the bottom 2.
    EXPECT_EQ(NextInkRun(b, 3), (InkRun{3, 0, 5, 2}));
    EXPECT_EQ(NextInkRun(b, 5), std::nullopt);
    EXPECT_EQ(NextInkRun(b, 60), std::nullopt);
    // A negative start finds the run at its true left edge, column 1.
    EXPECT_EQ(NextInkRun(b, -4), (InkRun{1, 0, 5, 2}));
}

TEST(InkRuns, CropKeepsTheRightmostRunAndLeavesTheTargetAloneWithoutInk) {
    Bitmap target = bitmapFromRows({"#r", "r#"});
    const Bitmap untouched = target;
    // Near-black 'o' pixels are not ink, so neither this nor the empty bitmap touches the target.
    CropCharacter(bitmapFromRows({"ooo", "..."}), target);
    EXPECT_EQ(target, untouched);
    CropCharacter(Bitmap(), target);
    EXPECT_EQ(target, untouched);

    // The runs are column 0 and columns 4 to 5; the red pixel is not ink, so the 2 by 3 second run
    // is kept.
    CropCharacter(bitmapFromRows({"#...#.", "#.r.#.", "....##"}), target);
    EXPECT_EQ(rowsOf(target), (std::vector<std::string>{"#.", "#.", "##"}));
}

TEST(InkRuns, FastScanAgreesWithTheLiteralScanOnRandomPictures) {
    // A fixed seed makes every round repeatable.
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        const int width = 1 + int(random() % 90);
        const int height = 1 + int(random() % 12);
        const auto format = round % 4 == 0 ? Bitmap::Format::Bgr32 : Bitmap::Format::Bgr24;
        Bitmap b(width, height, format);
        const unsigned density = 2 + random() % 40;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // With density d, about one pixel in d is black and one in d has a zero byte
                // without being black.
                const unsigned dice = random() % density;
                if (dice == 0)
                    b.setPixel(x, y, kBlack);
                else if (dice == 1) // zero bytes that are not ink
                    b.setPixel(x, y, random() % 2 ? rgb(0, 0, 1) : kRed);
            }
        std::vector<InkRun> literal;
        for (auto run = literalNextInkRun(b, 0); run; run = literalNextInkRun(b, run->right))
            literal.push_back(*run);
        // ASSERT stops at the first differing round, before the crop is compared.
        ASSERT_EQ(allRuns(b), literal) << "round " << round;

        Bitmap cropped;
        CropCharacter(b, cropped);
        if (literal.empty()) {
            EXPECT_TRUE(cropped.empty());
        } else {
            const InkRun& last = literal.back();
            EXPECT_EQ(cropped, b.copyRect(last.left, last.top, last.width(), last.height()));
        }
    }
}
