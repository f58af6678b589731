#include "engine/preview/PreviewSampleFit.h"

#include "engine/imaging/Bitmap.h"
#include "platform/FontRegistry.h"
#include "platform/TestFonts.h"

#include <gtest/gtest.h>

namespace glyphscope {
namespace {

// The first and last rows of an area of that height holding ink once the fitted sample is
// drawn there; {-1, -1} for none.
std::pair<int, int> drawnInkRows(TextRenderer& renderer, const SampleFit& fit,
                                 std::u32string_view text, int areaHeight) {
    Bitmap area(fit.extent.width, areaHeight);
    renderer.draw(area.view(), 0, fit.lineTop, fit.font, text);
    int first = -1;
    int last = -1;
    const RasterView pixels = area.view();
    for (int y = 0; y < areaHeight; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.row(y)[3 * x + 1] < 128) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    return {first, last};
}

TEST(PreviewSampleFit, LettersLieInsideTheArea) {
    FontRegistry registry;
    for (const std::string& file :
         {testfonts::kDejaVuSans, testfonts::tallLine(), testfonts::deepLine()})
        ASSERT_GT(registry.add(file), 0) << file;
    TextRenderer renderer(registry);
    enum Fit { AsIs, Moved, Smaller };
    const struct {
        const char* face;
        std::u32string text;
        int points;
        int areaHeight;
        Fit fit;
    } cases[] = {
        {"DejaVu Sans", U"SAMPLE abcd", 25, 45, AsIs},
        {"GS Tall Line", U"SAMPLE abcd", 25, 45, Moved},  // line far below its letters
        {"GS Deep Line", U"SAMPLE abcd", 25, 45, Moved},  // letters cut at the bottom
        {"DejaVu Sans", U"\u00c1gjp", 100, 137, Smaller}, // accent to descender
        {"GS Tall Line", U"SAMPLE abcd", 100, 20, Smaller},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " at " + std::to_string(c.points));
        const LogicalFont asked{c.face, pixelHeightForPoints(c.points), false, false};
        const SampleFit fit = fitSampleInArea(renderer, asked, c.text, c.areaHeight);
        EXPECT_EQ(fit.font.faceName, asked.faceName);
        if (c.fit == Smaller) {
            EXPECT_GT(fit.font.pixelHeight, asked.pixelHeight); // fewer pixels, both negative
        } else {
            EXPECT_EQ(fit.font.pixelHeight, asked.pixelHeight);
        }
        if (c.fit == AsIs) {
            EXPECT_EQ(fit.lineTop, 0); // drawn from the area's top, as it always was
        }
        // Drawn and not cut: a row of paper is left above and below the letters.
        const auto [first, last] = drawnInkRows(renderer, fit, c.text, c.areaHeight);
        EXPECT_GT(first, 0);
        EXPECT_LT(last, c.areaHeight - 1);
    }
}

} // namespace
} // namespace glyphscope
