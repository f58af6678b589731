#include "engine/capture/CaptureGeometry.h"

#include "engine/capture/SizeHint.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace glyphscope::capture;

namespace {
// Two monitors side by side, the second one smaller and lower.
const std::vector<Rect> kTwoMonitors{{0, 0, 1920, 1080}, {1920, 200, 3200, 1224}};
} // namespace

TEST(CaptureGeometry, MonitorChoiceFallsBackToTheMonitorNearestTheCursor) {
    struct Case {
        int requested;
        Point cursor;
        int expected;
    };
    const Case cases[] = {
        {0, {2500, 500}, 0}, // a valid index wins wherever the cursor is
        {1, {10, 10}, 1},
        {5, {2500, 500}, 1}, // out of range: the monitor under the cursor
        {-1, {100, 900}, 0},
        {-1, {2500, 100}, 1}, // above the second monitor, in no monitor: the nearest one
        {2, {-400, 50}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseMonitor(c.requested, kTwoMonitors, c.cursor), c.expected)
            << c.requested << " at " << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(chooseMonitor(-1, {}, {0, 0}), -1);
}

TEST(CaptureGeometry, VirtualDesktopAndPictureCoordinates) {
    EXPECT_EQ(virtualDesktop(kTwoMonitors), (Rect{0, 0, 3200, 1224}));
    EXPECT_EQ(virtualDesktop(kTwoMonitors).width(), 1920 + 1280);
    EXPECT_TRUE(virtualDesktop({}).empty());

    // A drag from (200, 150) to (100, 100) is the 100 x 50 rectangle at (100, 100).
    const Rect selection = normalised(200, 150, 100, 100);
    EXPECT_EQ(selection, (Rect{100, 100, 200, 150}));
    EXPECT_EQ(selection.width(), 100);
    EXPECT_EQ(selection.height(), 50);
    // A window corner on the second monitor, in the coordinates of a picture cut there.
    EXPECT_EQ(screenToBitmap({2100, 350}, kTwoMonitors[1], selection), (Point{80, 50}));
}

TEST(CaptureGeometry, CursorIsDrawnOnlyClearOfTheEdges) {
    struct Case {
        Point at;
        bool drawn;
    };
    const Case cases[] = {
        {{1, 1}, true},     {{0, 50}, false}, {{50, 0}, false},  {{183, 50}, true},
        {{184, 50}, false}, {{50, 83}, true}, {{50, 84}, false}, {{-5, 50}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cursorWithinBounds(c.at, 200, 100), c.drawn) << c.at.x << "," << c.at.y;
}

TEST(SizeHint, TextAndPlacementDuringADrag) {
    EXPECT_EQ(sizeHintText(100, 50), "100 x 50 pixels");

    RectHintInput in;
    in.overlayOrigin = {1920, 200};
    in.screenWidth = 1920;
    in.screenHeight = 1080;
    in.textWidth = 90;
    in.textHeight = 14;

    // Right and down: under the mouse, on the screen.
    in.mouse = {300, 260};
    in.mouseOnScreen = {2220, 460};
    in.selection = {100, 100, 300, 260};
    EXPECT_EQ(rectHintPosition(in), (Point{2220, 476}));

    // Up and left: at the selection's far corner, moved to the screen by the overlay's origin.
    in.mouse = {100, 100};
    in.mouseOnScreen = {2020, 300};
    in.selection = {200, 150, 100, 100};
    EXPECT_EQ(rectHintPosition(in), (Point{1920 + 200, 200 + 150 + 16}));

    // Near the right or the bottom edge the hint is hidden rather than cut off.
    in.selection = {100, 100, 1830, 500};
    in.mouse = {1823, 500};
    EXPECT_FALSE(rectHintPosition(in));
    in.mouse = {1822, 500};
    EXPECT_TRUE(rectHintPosition(in));
    in.mouse = {500, 1053};
    EXPECT_FALSE(rectHintPosition(in));
}
