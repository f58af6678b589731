#include "engine/matching/GlyphRenderer.h"

#include "engine/imaging/InkRuns.h"
#include "platform/FontRegistry.h"

#include <gtest/gtest.h>

namespace glyphscope {
namespace {

Bitmap filled(int w, int h, Colour c) {
    Bitmap b(w, h);
    b.fill(c);
    return b;
}

// The first and last column (and row) that hold a pixel other than white.
struct Extent {
    int left = -1, right = -1, top = -1, bottom = -1;
    bool operator==(const Extent&) const = default;
};

Extent nonWhiteExtent(const Bitmap& b) {
    Extent e;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != kWhite) {
                e.left = e.left < 0 ? x : std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = e.top < 0 ? y : e.top;
                e.bottom = y;
            }
    return e;
}

bool onlyBlackAndWhite(const Bitmap& b) {
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != kWhite && b.pixel(x, y) != kBlack)
                return false;
    return true;
}

struct FitCase {
    int srcWidth, srcHeight, destWidth, destHeight;
    Extent black; // where the stretched (black) source lands
};

TEST(FitKeepingAspect, CentresTheScaledSourceOnWhite) {
    const FitCase cases[] = {
        {10, 20, 30, 40, {5, 24, 0, 39}}, // taller: full height, 20 wide, (30 - 20) / 2 = 5
        {20, 5, 30, 40, {0, 29, 16, 23}}, // wider: full width, 7.5 rounds to 8, top 16
        {2, 1, 13, 13, {0, 12, 3, 8}},    // 6.5 rounds (halves to even) to 6, top 3
        {3, 4, 30, 40, {0, 29, 0, 39}},   // same ratio: fills the box
        {60, 80, 30, 40, {0, 29, 0, 39}}, // shrinking
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.srcWidth << "x" << c.srcHeight);
        Bitmap dest(c.destWidth, c.destHeight);
        FitKeepingAspect(filled(c.srcWidth, c.srcHeight, kBlack), dest);
        EXPECT_EQ(dest.width(), c.destWidth);
        EXPECT_EQ(dest.height(), c.destHeight);
        EXPECT_EQ(nonWhiteExtent(dest), c.black);
        EXPECT_TRUE(onlyBlackAndWhite(dest));
    }
}

TEST(FitKeepingAspect, ShrinkingPicksWholeRowsAndColumns) {
    Bitmap stripes(4, 1); // black, white, black, white
    stripes.setPixel(0, 0, kBlack);
    stripes.setPixel(2, 0, kBlack);
    Bitmap dest(2, 1);
    FitKeepingAspect(stripes, dest);
    EXPECT_EQ(dest.pixel(0, 0), kWhite); // centre of the left half: column 1
    EXPECT_EQ(dest.pixel(1, 0), kWhite); // and column 3
    Bitmap empty;
    FitKeepingAspect(Bitmap(0, 40), dest);
    EXPECT_EQ(dest, filled(2, 1, kWhite));
}

class GlyphPipeline : public testing::Test {
protected:
    GlyphPipeline() : text(registry), renderer(text) {}

    void render(char32_t codepoint, int mode, const std::string& face = "DejaVu Sans",
                bool toBlack = false) {
        GlyphRenderSettings settings;
        settings.codepoint = codepoint;
        settings.mode = mode;
        settings.toBlackApplied = toBlack;
        settings.sampleWidth = 30;
        settings.sampleHeight = 40;
        renderer.render(face, settings);
    }

    FontRegistry registry;
    TextRenderer text{registry};
    GlyphRenderer renderer{text};
};

TEST_F(GlyphPipeline, SurfaceAndComparisonSizesOfEachMode) {
    struct ModeCase {
        int mode;
        int surfaceWidth, surfaceHeight;
    };
    for (const ModeCase& c :
         {ModeCase{1, 60, 80}, ModeCase{2, 60, 80}, ModeCase{3, 60, 80}, ModeCase{4, 60, 80},
          ModeCase{5, 60, 80}, ModeCase{6, 30, 40}, ModeCase{7, 30, 40}}) {
        SCOPED_TRACE(c.mode);
        render(U'A', c.mode);
        EXPECT_EQ(renderer.RenderBitmap().width(), c.surfaceWidth);
        EXPECT_EQ(renderer.RenderBitmap().height(), c.surfaceHeight);
        const Bitmap& compare = renderer.CompareBitmap();
        switch (c.mode) {
        case 1:
        case 5: {
            // The bare crop: ink on every edge.
            EXPECT_EQ(compare, renderer.CroppedRender());
            const std::optional<InkRun> run = NextInkRun(compare, 0);
            ASSERT_TRUE(run);
            EXPECT_EQ(*run, (InkRun{0, 0, compare.width(), compare.height()}));
            break;
        }
        case 6:
        case 7:
            EXPECT_EQ(compare, renderer.RenderBitmap());
            break;
        default:
            EXPECT_EQ(compare.width(), 30);
            EXPECT_EQ(compare.height(), 40);
        }
    }
}

TEST_F(GlyphPipeline, ModeOneRedrawsSoTheInkIsAboutAsHighAsTheSample) {
    struct RefitCase {
        char32_t codepoint;
        int firstInkAtMost; // ink height of the first drawing, at 40 points
    };
    // A is nearly as high as the 40-pixel sample at 40 points already; a full stop is far
    // shorter and gets a much larger second drawing.
    for (const RefitCase& c : {RefitCase{U'A', 40}, RefitCase{U'.', 10}}) {
        SCOPED_TRACE(std::string(1, char(c.codepoint)));
        render(c.codepoint, 5);
        EXPECT_LE(renderer.CompareBitmap().height(), c.firstInkAtMost);
        render(c.codepoint, 1);
        EXPECT_NEAR(renderer.CompareBitmap().height(), 40, 2);
    }
}

// Mode 1 reads both its drawings off the glyph instead of painting them: the result must be
// what painting and cropping both gives, also where the glyph runs off a flat sample's
// surface, is cut in parts or draws nothing, with and without "To Black"; the surface, painted
// when asked for, must be the one the second drawing paints.
TEST_F(GlyphPipeline, ModeOneGivesWhatPaintingAndCroppingBothDrawingsGives) {
    struct SampleCase {
        char32_t codepoint;
        int width, height;
        bool bold, italic;
    };
    for (const SampleCase& c :
         {SampleCase{U'A', 30, 40, false, false}, SampleCase{U'g', 30, 40, true, false},
          SampleCase{U'j', 25, 60, false, true}, SampleCase{U'"', 30, 40, false, false},
          SampleCase{U'|', 60, 8, false, false}, SampleCase{U'W', 4, 40, true, true},
          SampleCase{U'\u01FA', 30, 20, false, false}, SampleCase{U'.', 30, 40, false, false},
          SampleCase{U' ', 30, 40, false, false}})
        for (const bool toBlack : {false, true}) {
            SCOPED_TRACE("U+" + std::to_string(unsigned(c.codepoint)) + " " +
                         std::to_string(c.width) + "x" + std::to_string(c.height) +
                         (toBlack ? " to black" : ""));
            GlyphRenderSettings settings;
            settings.codepoint = c.codepoint;
            settings.mode = 1;
            settings.bold = c.bold;
            settings.italic = c.italic;
            settings.toBlackApplied = toBlack;
            settings.sampleWidth = c.width;
            settings.sampleHeight = c.height;
            renderer.render("DejaVu Sans", settings);

            // The same two drawings, both painted, with another renderer.
            GlyphRenderer painter(text);
            settings.mode = 5; // a bare crop of the first drawing
            painter.render("DejaVu Sans", settings);
            const double refit = double(c.height) * c.height / painter.CompareBitmap().height();
            Bitmap surface(2 * c.width, 2 * c.height);
            painter.DrawGlyphLeft(c.codepoint, surface, GlyphRect{0, 0, 2 * c.width, 2 * c.height},
                                  "DejaVu Sans", refit);
            Bitmap expected;
            if (toBlack) {
                painter.BmpfromPainBoxBolded(surface); // makes the surface black and white
                expected = painter.CompareBitmap();
            } else {
                CropCharacter(surface, expected);
                if (expected.empty())
                    expected.resize(0, c.height);
            }
            EXPECT_EQ(renderer.CompareBitmap(), expected);
            EXPECT_EQ(renderer.RenderBitmap(), surface);
        }
}

TEST_F(GlyphPipeline, ModesTwoAndFourFitTheCurrentDrawingLikeModeThree) {
    render(U'B', 3);
    const Bitmap fittedB = renderer.CompareBitmap();
    render(U'A', 3);
    const Bitmap fittedA = renderer.CompareBitmap();
    ASSERT_NE(fittedA, fittedB);
    for (int mode : {2, 4}) {
        render(U'B', mode);
        EXPECT_EQ(renderer.CompareBitmap(), fittedB) << mode;
        render(U'A', mode);
        EXPECT_EQ(renderer.CompareBitmap(), fittedA) << mode;
    }
}

TEST_F(GlyphPipeline, BlankGlyphGivesAnEmptyCropOrAWhiteBitmap) {
    for (int mode : {1, 5}) {
        render(U' ', mode);
        EXPECT_EQ(renderer.CompareBitmap().width(), 0) << mode;
        EXPECT_EQ(renderer.CompareBitmap().height(), 40) << mode;
    }
    for (int mode : {3, 7}) {
        render(U' ', mode);
        EXPECT_EQ(renderer.CompareBitmap(), filled(30, 40, kWhite)) << mode;
    }
}

TEST_F(GlyphPipeline, CropKeepsOnlyTheRightmostPartOfAGlyph) {
    render(U'"', 5);
    const Bitmap& surface = renderer.RenderBitmap();
    const std::optional<InkRun> left = NextInkRun(surface, 0);
    ASSERT_TRUE(left);
    const std::optional<InkRun> right = NextInkRun(surface, left->right);
    ASSERT_TRUE(right);
    EXPECT_EQ(renderer.CompareBitmap().width(), right->width());
    EXPECT_EQ(renderer.CompareBitmap().height(), right->height());
}

TEST_F(GlyphPipeline, ToBlackTurnsEdgePixelsIntoInkBeforeTheSecondCrop) {
    render(U'O', 1, "DejaVu Sans", false);
    const Bitmap plain = renderer.CompareBitmap();
    EXPECT_FALSE(onlyBlackAndWhite(plain));
    render(U'O', 1, "DejaVu Sans", true);
    const Bitmap toBlack = renderer.CompareBitmap();
    EXPECT_TRUE(onlyBlackAndWhite(toBlack));
    // Edge pixels now count for the crop, so it can only grow.
    EXPECT_GE(toBlack.width(), plain.width());
    EXPECT_GE(toBlack.height(), plain.height());
}

TEST_F(GlyphPipeline, ModeSevenClipsTallGlyphsToTheSampleBox) {
    // A 40-point font has a 53-pixel em: the cell is taller than the 40-pixel surface and
    // is centred, so ink reaches both the top and the bottom row.
    render(U'|', 7);
    const Extent ink = nonWhiteExtent(renderer.CompareBitmap());
    EXPECT_EQ(ink.top, 0);
    EXPECT_EQ(ink.bottom, 39);
}

} // namespace
} // namespace glyphscope
