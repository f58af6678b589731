#include "engine/preview/PreviewTexts.h"

#include <gtest/gtest.h>

namespace glyphscope {
namespace {

TEST(PreviewTexts, StatusAndCaptionTexts) {
    EXPECT_EQ(previewCountText(12, true), "12 font(s)");
    EXPECT_EQ(previewCountText(0, false), "0 font file(s)");
    EXPECT_EQ(previewSelectionText(2, 1, 12), "3 of 12");
    EXPECT_EQ(previewSelectionText(2, 4, 12), "Selected 4 of 12");
    EXPECT_EQ(previewSelectionText(0, 0, 12), "");
    EXPECT_EQ(copyProgressCaption(3), "Copy font files: 3  fonts selected");
}

TEST(PreviewTexts, PaneFollowsTheMouseInsideTheWindow) {
    const struct {
        int x, y, left, top;
    } cases[] = {
        {100, 100, 107, 135}, // room right and below
        {800, 100, 537, 135}, // 800 + 253 + 30 > 1000: to the left
        {100, 500, 107, 419}, // 500 + 162 + 90 > 700: straddles the mouse
        {717, 448, 724, 483}, // exactly at both limits: still right and below
    };
    for (const auto& c : cases) {
        const PanePlace place = followingPanePlace(c.x, c.y, 253, 162, 1000, 700);
        EXPECT_EQ(place.left, c.left) << c.x;
        EXPECT_EQ(place.top, c.top) << c.y;
    }
}

} // namespace
} // namespace glyphscope
