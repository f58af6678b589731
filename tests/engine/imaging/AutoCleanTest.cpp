// "Auto clean": grey, tinted and light-on-dark lettering made black on white at a level taken
// from the picture itself, with noise dropped and the letters' own small parts kept.

#include "engine/imaging/AutoClean.h"

#include "engine/imaging/ImageModel.h"
#include "platform/FontRegistry.h"
#include "platform/TextRenderer.h"

#include <gtest/gtest.h>

using namespace glyphscope;

namespace {

// Text drawn with grey edges, then its coverage mapped onto ink and paper colours.
Bitmap lettering(const std::u32string& text, Colour ink, Colour paper) {
    FontRegistry registry;
    TextRenderer renderer(registry);
    Bitmap drawn(160, 80);
    renderer.draw(drawn.view(), 10, 5, LogicalFont{"DejaVu Sans", -48, false, false}, text);
    Bitmap picture(drawn.width(), drawn.height());
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const double coverage = (255 - redOf(drawn.pixel(x, y))) / 255.0;
            const auto mix = [&](std::uint8_t a, std::uint8_t b) {
                return std::uint8_t(b + (a - b) * coverage + 0.5);
            };
            picture.setPixel(x, y,
                             rgb(mix(redOf(ink), redOf(paper)), mix(greenOf(ink), greenOf(paper)),
                                 mix(blueOf(ink), blueOf(paper))));
        }
    return picture;
}

int blackPixels(const Bitmap& bitmap) {
    int count = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            count += bitmap.pixel(x, y) == kBlack;
    return count;
}

bool onlyBlackAndWhite(const Bitmap& bitmap) {
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.pixel(x, y) != kBlack && bitmap.pixel(x, y) != kWhite)
                return false;
    return true;
}

TEST(AutoClean, OtsuSplitsTwoPeaksBetweenThem) {
    std::array<std::uint64_t, 256> histogram{};
    histogram[40] = 100, histogram[41] = 50, histogram[200] = 400, histogram[210] = 80;
    const int level = otsuThreshold(histogram);
    EXPECT_GE(level, 41);
    EXPECT_LT(level, 200);
    EXPECT_EQ(otsuThreshold(std::array<std::uint64_t, 256>{}), 0);
}

TEST(AutoClean, GreyLetteringKeepsItsStrokeWeight) {
    // Dark grey on light grey: not one pixel is black, and "To Black" would take every pixel.
    const Bitmap picture = lettering(U"Ra", rgb(70, 70, 70), rgb(225, 225, 225));
    const Bitmap blackOnWhite = lettering(U"Ra", kBlack, kWhite);
    AutoCleanOutcome outcome;
    const Bitmap cleaned = AutoClean(picture, &outcome);
    EXPECT_TRUE(onlyBlackAndWhite(cleaned));
    EXPECT_FALSE(outcome.inverted);
    EXPECT_GT(outcome.threshold, 70);
    EXPECT_LT(outcome.threshold, 225);
    // Cut at mid grey: more than the fully covered core, less than every touched pixel.
    int core = 0, touched = 0;
    for (int y = 0; y < blackOnWhite.height(); ++y)
        for (int x = 0; x < blackOnWhite.width(); ++x) {
            core += blackOnWhite.pixel(x, y) == kBlack;
            touched += blackOnWhite.pixel(x, y) != kWhite;
        }
    EXPECT_GT(blackPixels(cleaned), core);
    EXPECT_LT(blackPixels(cleaned), touched);
}

TEST(AutoClean, LightOnDarkComesOutAsDarkOnLight) {
    const Colour navy = rgb(20, 33, 61), cream = rgb(255, 240, 200);
    AutoCleanOutcome dark, light;
    const Bitmap fromDark = AutoClean(lettering(U"Ra", cream, navy), &dark);
    const Bitmap fromLight = AutoClean(lettering(U"Ra", navy, cream), &light);
    EXPECT_TRUE(dark.inverted);
    EXPECT_FALSE(light.inverted);
    EXPECT_EQ(fromDark.pixel(0, 0), kWhite);
    // The same letters either way, but for pixels right at the level.
    int differing = 0;
    for (int y = 0; y < fromDark.height(); ++y)
        for (int x = 0; x < fromDark.width(); ++x)
            differing += fromDark.pixel(x, y) != fromLight.pixel(x, y);
    EXPECT_LT(differing, blackPixels(fromLight) / 50);
    EXPECT_GT(blackPixels(fromLight), 300);
}

TEST(AutoClean, DropsSpecksButKeepsTheDotOfAnI) {
    Bitmap picture = lettering(U"ij", rgb(40, 40, 40), kWhite);
    const int clean = blackPixels(AutoClean(picture));
    // JPEG-like noise: single dark pixels and pairs away from the letters.
    const int specks[][2] = {{120, 10}, {140, 70}, {100, 60}, {150, 30}};
    for (const auto& at : specks) {
        picture.setPixel(at[0], at[1], rgb(30, 30, 30));
        picture.setPixel(at[0] + 1, at[1], rgb(60, 60, 60));
    }
    AutoCleanOutcome outcome;
    const Bitmap cleaned = AutoClean(picture, &outcome);
    EXPECT_EQ(outcome.specksDropped, 4);
    EXPECT_EQ(blackPixels(cleaned), clean);
    for (const auto& at : specks)
        EXPECT_EQ(cleaned.pixel(at[0], at[1]), kWhite);
    // The dots of "i" and "j" are islands of their own and stay: the top rows hold ink.
    int topInk = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < cleaned.width(); ++x)
            topInk += cleaned.pixel(x, y) == kBlack;
    EXPECT_GT(topInk, 20);
}

TEST(AutoClean, ImageModelStepIsUndoneLikeTheOtherTools) {
    ImageModel model;
    const Bitmap picture = lettering(U"g", rgb(90, 90, 90), rgb(240, 240, 240));
    model.setNewPicture(picture);
    model.restartModifiedUndo();
    model.autoClean();
    EXPECT_TRUE(onlyBlackAndWhite(model.modifiedImage));
    EXPECT_GT(blackPixels(model.modifiedImage), 0);
    model.undo();
    EXPECT_EQ(model.modifiedImage, picture);

    const Bitmap uniform(20, 20);
    EXPECT_EQ(blackPixels(AutoClean(uniform)), 0);
}

} // namespace

TEST(AutoClean, BlurredStrokesKeepTheirWidth) {
    // Bars of ink 8 and 14 pixels wide on a wide tinted ground, their edges blurred over 3
    // pixels each way, as a photo or a scan blurs them: each edge is half covered where it was
    // drawn. Cut where an edge is half covered, the bars keep their widths; a cut nearer the
    // paper would make every stroke heavier than the face that drew it.
    constexpr int kBlur = 3;
    const std::uint8_t ink = 40, paper = 225;
    for (const int width : {8, 14}) {
        Bitmap picture(400, 40);
        const double left = 200 - width / 2.0, right = left + width;
        for (int x = 0; x < picture.width(); ++x) {
            // Coverage of the pixel's centre under a linear ramp across each edge.
            const double centre = x + 0.5;
            const auto rise = [](double from) {
                return std::clamp(0.5 + from / (2 * kBlur), 0.0, 1.0);
            };
            const double coverage = std::min(rise(centre - left), rise(right - centre));
            const auto level = std::uint8_t(paper - (paper - ink) * coverage + 0.5);
            for (int y = 0; y < picture.height(); ++y)
                picture.setPixel(x, y, rgb(level, level, level));
        }
        const Bitmap cleaned = AutoClean(picture);
        int black = 0;
        for (int x = 0; x < cleaned.width(); ++x)
            black += cleaned.pixel(x, 20) == kBlack;
        EXPECT_NEAR(black, width, 1) << "a bar " << width << " pixels wide";
    }
}
