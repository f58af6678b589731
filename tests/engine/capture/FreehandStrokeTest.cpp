#include "engine/capture/FreehandStroke.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace glyphscope;
using namespace glyphscope::capture;

namespace {

// A grey "screen" with a black 20 x 30 block at (100, 80).
Bitmap frozenScreen() {
    Bitmap screen(400, 300, Bitmap::Format::Bgr32);
    screen.fill(rgb(90, 120, 150));
    for (int y = 80; y < 110; ++y)
        for (int x = 100; x < 120; ++x)
            screen.setPixel(x, y, kBlack);
    return screen;
}

// A stroke round a circle of that radius about (cx, cy), ending where it started.
FreehandStroke circleStroke(int cx, int cy, int radius) {
    FreehandStroke stroke;
    for (int i = 0; i <= 72; ++i) {
        const double a = i * 2 * M_PI / 72;
        stroke.add({cx + int(std::lround(radius * std::cos(a))),
                    cy + int(std::lround(radius * std::sin(a)))});
    }
    return stroke;
}

} // namespace

TEST(FreehandStroke, StrokeRoundAShapeGivesItsBoxWhiteOutside) {
    const Bitmap screen = frozenScreen();
    const FreehandStroke stroke = circleStroke(110, 95, 40);
    EXPECT_EQ(stroke.runningWidth(), 80);
    EXPECT_EQ(stroke.runningHeight(), 80);
    const Bitmap picture = stroke.cutFrom(screen);
    ASSERT_EQ(picture.width(), 80);
    ASSERT_EQ(picture.height(), 80);
    // The block inside the stroke is there, pixel for pixel, at its place in the box.
    for (int y = 80; y < 110; ++y)
        for (int x = 100; x < 120; ++x)
            ASSERT_EQ(picture.pixel(x - 70, y - 55), kBlack);
    // Inside the circle the screen's grey, outside it white (the box's corners).
    EXPECT_EQ(picture.pixel(40, 10), rgb(90, 120, 150));
    EXPECT_EQ(picture.pixel(10, 40), rgb(90, 120, 150));
    for (const Point corner : {Point{0, 0}, Point{79, 0}, Point{0, 79}, Point{79, 79}, Point{8, 8}})
        EXPECT_EQ(picture.pixel(corner.x, corner.y), kWhite) << corner.x << "," << corner.y;
}

TEST(FreehandStroke, StrokesWithoutAreaGiveAnEmptyPicture) {
    const Bitmap screen = frozenScreen();
    FreehandStroke vertical;
    for (int y = 10; y < 200; y += 5)
        vertical.add({50, y});
    EXPECT_TRUE(vertical.cutFrom(screen).empty());

    FreehandStroke click;
    click.add({120, 120});
    EXPECT_TRUE(click.cutFrom(screen).empty());
    EXPECT_TRUE(FreehandStroke().cutFrom(screen).empty());
}

TEST(FreehandStroke, TheReleasePointWidensTheBoxButIsNoCorner) {
    // A square round the block, then the mouse let go far to the right.
    FreehandStroke stroke;
    for (const Point p : {Point{90, 70}, Point{130, 70}, Point{130, 120}, Point{90, 120},
                          Point{90, 70}, Point{300, 95}})
        stroke.add(p);
    const Bitmap picture = stroke.cutFrom(frozenScreen());
    ASSERT_EQ(picture.width(), 210);
    ASSERT_EQ(picture.height(), 50);
    EXPECT_EQ(picture.pixel(15, 15), kBlack);
    EXPECT_EQ(picture.pixel(5, 5), rgb(90, 120, 150));
    EXPECT_EQ(picture.pixel(150, 25), kWhite); // inside the box, outside the square
}

TEST(FreehandStroke, CoverageFollowsTheWindingRule) {
    // A pentagram drawn in one stroke: the middle is wound twice and stays inside.
    const std::vector<Point> star{{50, 0}, {79, 90}, {2, 34}, {98, 34}, {21, 90}};
    const auto inside = polygonCoverage(star, 100, 100);
    EXPECT_TRUE(inside[50 * 100 + 50]);
    EXPECT_TRUE(inside[20 * 100 + 50]);  // a point of the star
    EXPECT_FALSE(inside[80 * 100 + 50]); // between the two lower points
    EXPECT_FALSE(inside[5 * 100 + 5]);
    // A 10 x 10 square covers exactly its 100 pixels.
    const auto square = polygonCoverage({{2, 2}, {12, 2}, {12, 12}, {2, 12}}, 20, 20);
    EXPECT_EQ(std::count(square.begin(), square.end(), true), 100);
    EXPECT_TRUE(square[2 * 20 + 2]);
    EXPECT_FALSE(square[12 * 20 + 12]);
}
