#include "platform/WordSetter.h"

#include "TestFonts.h"
#include "platform/FontRegistry.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace glyphscope {
namespace {

using namespace testfonts;

// From the first column of a drawing that holds ink to the last; 0 when none does.
int inkWidth(const GlyphCoverage& drawing) {
    int first = drawing.width, last = -1;
    for (int y = 0; y < drawing.rows; ++y)
        for (int x = 0; x < drawing.width; ++x)
            if (drawing.values[std::size_t(y) * drawing.width + x] > 127)
                first = std::min(first, x), last = std::max(last, x);
    return last - first + 1;
}

// The ink width of the text as TextRenderer draws it: advance after advance, no kerning.
int drawnInkWidth(TextRenderer& renderer, const LogicalFont& font, std::u32string_view text) {
    const TextExtent extent = renderer.extent(font, text);
    std::vector<std::uint8_t> pixels(std::size_t(extent.width) * extent.height * 3);
    renderer.draw({pixels.data(), extent.width, extent.height, std::ptrdiff_t(extent.width) * 3}, 0,
                  0, font, text);
    int first = extent.width, last = -1;
    for (int y = 0; y < extent.height; ++y)
        for (int x = 0; x < extent.width; ++x)
            if (pixels[(std::size_t(y) * extent.width + x) * 3] < 128)
                first = std::min(first, x), last = std::max(last, x);
    return last - first + 1;
}

// DejaVu Sans kerns "AV" and "To" tighter than their advances put them; "HH" it does not kern.
// The set word takes the kerning, so only the kerned pairs come out narrower than drawn.
TEST(WordSetter, KernedPairsAreSetCloserThanTheirAdvances) {
    FontRegistry registry;
    ASSERT_GT(registry.add(kDejaVuSans), 0);
    WordSetter setter(registry);
    TextRenderer renderer(registry);
    const LogicalFont font{"DejaVu Sans", -100, false, false};
    const struct {
        std::u32string text;
        int narrowerBy; // at least, in pixels at a 100-pixel em
    } cases[] = {{U"AV", 5}, {U"To", 5}, {U"HH", -2}};
    for (const auto& c : cases) {
        const int drawn = drawnInkWidth(renderer, font, c.text);
        const GlyphCoverage set = setter.set(font, c.text);
        ASSERT_FALSE(set.empty());
        const int setWidth = inkWidth(set);
        EXPECT_LE(setWidth, drawn - c.narrowerBy) << "set " << setWidth << ", drawn " << drawn;
        if (c.narrowerBy < 0) {
            EXPECT_GE(setWidth, drawn + c.narrowerBy) << "set " << setWidth << ", drawn " << drawn;
        }
    }
}

// A face whose advance is 32 em asks for a picture tens of thousands of pixels wide: the
// setter keeps to its cap and still sets what fits.
TEST(WordSetter, AHugeAdvanceIsCutToTheCap) {
    FontRegistry registry;
    ASSERT_GT(registry.add(wideAdvance()), 0);
    WordSetter setter(registry);
    const GlyphCoverage set =
        setter.set(LogicalFont{"GS Wide Advance", -400, false, false}, U"HHHHH");
    ASSERT_FALSE(set.empty());
    EXPECT_EQ(set.width, WordSetter::kMaxWidth);
    EXPECT_LE(set.rows, WordSetter::kMaxRows);
    EXPECT_GT(inkWidth(set), 0);
}

// Glyphs ninety ems tall would be drawings of a hundred million pixels at the refined stage's
// em: they are not drawn at all, while the same face at a small size is set as usual.
TEST(WordSetter, GlyphsTooLargeToDrawAreNotDrawn) {
    FontRegistry registry;
    ASSERT_GT(registry.add(hugeGlyphs()), 0);
    WordSetter setter(registry);
    TextRenderer renderer(registry);
    const LogicalFont small{"GS Huge Glyphs", -1, false, false};
    const LogicalFont large{"GS Huge Glyphs", -120, false, false};
    EXPECT_FALSE(setter.set(small, U"Hi").empty());
    EXPECT_FALSE(renderer.coverage(small, U'H').empty());
    EXPECT_TRUE(setter.set(large, U"Hi").empty());
    EXPECT_TRUE(renderer.coverage(large, U'H').empty());
}

// A character the face has no glyph for is not drawn as its missing-glyph box: nothing is set,
// as a character a face lacks scores nothing.
TEST(WordSetter, AFaceLackingACharacterSetsNothing) {
    FontRegistry registry;
    ASSERT_GT(registry.add(digitsOnly()), 0);
    WordSetter setter(registry);
    const LogicalFont font{"GS Digits Only", -60, false, false};
    EXPECT_FALSE(setter.set(font, U"12").empty());
    EXPECT_TRUE(setter.set(font, U"1a").empty());
    EXPECT_TRUE(setter.set(font, U"").empty());
}

} // namespace
} // namespace glyphscope
