#include "engine/capture/MarchingFrame.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace glyphscope;
using namespace glyphscope::capture;

namespace {

// The frame's colours in drawing order as letters: R red, W white.
std::string colours(const std::vector<FramePixel>& pixels, std::size_t count) {
    std::string s;
    for (std::size_t i = 0; i < count && i < pixels.size(); ++i)
        s += pixels[i].colour == kRed ? 'R' : pixels[i].colour == kWhite ? 'W' : '?';
    return s;
}

} // namespace

TEST(MarchingFrame, DashesStartByPhaseAndMoveTwoPixelsPerTick) {
    const auto first = marchingFramePixels(10, 10, 60, 40, kFirstFramePhase);
    EXPECT_EQ(colours(first, 24), "WWWWWRRRWWWWWRRRWWWWWRRR");
    const std::uint8_t phase = nextFramePhase(kFirstFramePhase);
    EXPECT_EQ(phase, 32);
    const auto second = marchingFramePixels(10, 10, 60, 40, phase);
    EXPECT_EQ(colours(second, 18), "RRWWWWWRRRWWWWWRRR");
    // One tick later the dashes have moved two pixels on along the outline.
    for (std::size_t i = 0; i + 2 < first.size(); ++i)
        ASSERT_EQ(second[i + 2].colour, first[i].colour) << i;
}

TEST(MarchingFrame, PhasesCycleEveryFourTicks) {
    std::uint8_t phase = kFirstFramePhase;
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        phase = nextFramePhase(phase);
        seen.push_back(phase);
    }
    EXPECT_EQ(seen, (std::vector<int>{32, 8, 2, 128, 32}));
}

TEST(MarchingFrame, OutlineRunsRoundTheRectangleOncePatternCrossingCorners) {
    // Dragged up and left: the outline starts at the press corner and goes towards the mouse.
    const auto pixels = marchingFramePixels(20, 15, 5, 5, kFirstFramePhase);
    ASSERT_EQ(pixels.size(), 2u * (15 + 10));
    EXPECT_EQ(pixels.front().at, (Point{20, 15}));
    EXPECT_EQ(pixels[15].at, (Point{5, 15})); // the second edge starts at the first's end
    EXPECT_EQ(pixels[25].at, (Point{5, 5}));
    EXPECT_EQ(pixels[40].at, (Point{20, 5}));
    // The pattern runs on across corners instead of starting again at each edge.
    for (std::size_t i = 8; i < pixels.size(); ++i)
        ASSERT_EQ(pixels[i].colour, pixels[i - 8].colour) << i;
    // Every pixel lies on the outline, and each one once.
    std::set<std::pair<int, int>> distinct;
    for (const FramePixel& p : pixels) {
        EXPECT_TRUE(p.at.x == 5 || p.at.x == 20 || p.at.y == 5 || p.at.y == 15);
        distinct.insert({p.at.x, p.at.y});
    }
    EXPECT_EQ(distinct.size(), pixels.size());
}

TEST(MarchingFrame, EmptySelectionDrawsNothingAndTheRingCoversTheOldFrame) {
    EXPECT_TRUE(marchingFramePixels(7, 7, 7, 7, kFirstFramePhase).empty());
    // A line (no height) still draws there and back.
    EXPECT_EQ(marchingFramePixels(0, 3, 4, 3, kFirstFramePhase).size(), 8u);

    const FrameRing ring = frameRing(30, 20, 10, 5);
    for (const FramePixel& p : marchingFramePixels(30, 20, 10, 5, 2)) {
        EXPECT_TRUE(ring.outer.contains(p.at));
        EXPECT_FALSE(ring.inner.contains(p.at));
    }
    // The ring is thin: the inner part keeps all but the pixels next to the outline.
    EXPECT_EQ(ring.inner, (Rect{11, 6, 29, 19}));
    EXPECT_EQ(ring.outer, (Rect{9, 4, 31, 21}));
}
