#include "platform/TextRenderer.h"

#include "TestFonts.h"
#include "platform/FontRegistry.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cstdint>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace glyphscope {
namespace {

using namespace testfonts;

constexpr std::uint8_t kUntouched = 0x80; // what the canvas holds where nothing was drawn

// A 24-bit canvas that starts out mid-grey, so that both the white cell and the black ink
// show up.
struct Canvas {
    Canvas(int w, int h) : width(w), height(h), pixels(std::size_t(w) * h * 3, kUntouched) {}
    RasterView view() { return {pixels.data(), width, height, std::ptrdiff_t(width) * 3}; }
    const std::uint8_t* at(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 3]; }
    bool black(int x, int y) const {
        return at(x, y)[0] == 0 && at(x, y)[1] == 0 && at(x, y)[2] == 0;
    }
    int inkPixels() const {
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                count += black(x, y);
        return count;
    }
    // First and last column holding a pixel darker than white in row y; {-1, -1} when none.
    std::pair<int, int> inkSpan(int y) const {
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x)
            if (at(x, y)[0] < 0x80) {
                first = first < 0 ? x : first;
                last = x;
            }
        return {first, last};
    }

    int width, height;
    std::vector<std::uint8_t> pixels;
};

Canvas drawn(TextRenderer& renderer, const LogicalFont& font, std::u32string_view text) {
    const TextExtent extent = renderer.extent(font, text);
    Canvas canvas(extent.width + 20, extent.height + 20);
    renderer.draw(canvas.view(), 10, 10, font, text);
    return canvas;
}

TEST(TextRenderer, PixelHeightForPointsRoundsHalvesToEven) {
    const std::pair<double, int> cases[] = {{12, -16},   {9, -12},    {10, -13}, {40, -53},
                                            {1.875, -2}, {2.625, -4}, {0, 0}};
    for (const auto& [points, pixels] : cases)
        EXPECT_EQ(pixelHeightForPoints(points), pixels) << points;
}

// DejaVu Sans with its horizontal header's ascender and descender changed to 1000 and -1000
// units, and, when hideOs2 is set, its OS/2 table renamed so that FreeType does not find it.
std::string patchedDejaVuSans(const std::string& folder, bool hideOs2) {
    std::ifstream in(kDejaVuSans, std::ios::binary);
    std::string font{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto u16 = [&](std::size_t at) {
        return unsigned(std::uint8_t(font[at])) << 8 | std::uint8_t(font[at + 1]);
    };
    const auto put16 = [&](std::size_t at, int value) {
        font[at] = char((value >> 8) & 0xFF);
        font[at + 1] = char(value & 0xFF);
    };
    for (unsigned i = 0; i < u16(4); ++i) {
        const std::size_t record = 12 + 16 * i;
        const std::string tag = font.substr(record, 4);
        const std::size_t offset = u16(record + 8) << 16 | u16(record + 10);
        if (tag == "hhea") {
            put16(offset + 4, 1000);
            put16(offset + 6, -1000);
        } else if (tag == "OS/2" && hideOs2) {
            font[record] = 'X';
        }
    }
    const std::string path = folder + (hideOs2 ? "/no-os2.ttf" : "/hhea.ttf");
    std::ofstream(path, std::ios::binary) << font;
    return path;
}

TEST(TextRenderer, CellHeightComesFromTheWindowsMetricsElseTheHorizontalHeader) {
    const glyphscope::testing::TempFolder scratch;
    const std::string folder = scratch.path().string();
    FontRegistry registry;
    ASSERT_EQ(registry.add(patchedDejaVuSans(folder, false)), 1);
    TextRenderer renderer(registry);
    // usWinAscent 1901 and usWinDescent 483 of 2048 units per em. At 16 pixels per em
    // 14.85 -> 15 and 3.77 -> 4: rounded, not truncated.
    EXPECT_EQ(renderer.extent({"DejaVu Sans", -16}, U"A").height, 19);
    EXPECT_EQ(renderer.extent({"DejaVu Sans", -53}, U"A").height, 49 + 12);
    // A positive height is the cell height itself.
    EXPECT_EQ(renderer.extent({"DejaVu Sans", 40}, U"A").height, 40);

    FontRegistry withoutOs2;
    ASSERT_EQ(withoutOs2.add(patchedDejaVuSans(folder, true)), 1);
    TextRenderer headerRenderer(withoutOs2);
    // 1000 + 1000 units of 2048 at 16 pixels per em: 7.8 -> 8 twice.
    EXPECT_EQ(headerRenderer.extent({"DejaVu Sans", -16}, U"A").height, 16);
}

TEST(TextRenderer, ExtentWidthIsTheSumOfTheAdvances) {
    FontRegistry registry;
    TextRenderer renderer(registry);
    const LogicalFont font{"DejaVu Sans", -53};
    const int a = renderer.extent(font, U"A").width;
    const int r = renderer.extent(font, U"R").width;
    EXPECT_GT(a, 25);
    EXPECT_EQ(renderer.extent(font, U"AR").width, a + r);
}

TEST(TextRenderer, DrawsBlackCoresOnAWhiteCellAndNothingOutsideIt) {
    FontRegistry registry;
    TextRenderer renderer(registry);
    const LogicalFont font{"DejaVu Sans", -60};
    const TextExtent extent = renderer.extent(font, U"I");
    const Canvas canvas = drawn(renderer, font, U"I");
    EXPECT_GT(canvas.inkPixels(), 100); // the stem of a 60-pixel I is black through and through
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const std::uint8_t* p = canvas.at(x, y);
            const bool inCell =
                x >= 10 && x < 10 + extent.width && y >= 10 && y < 10 + extent.height;
            if (!inCell) {
                ASSERT_EQ(p[0], kUntouched) << x << "," << y;
                continue;
            }
            // Grey levels only: black ink, white paper, grey edges.
            ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << x << "," << y;
        }
    // The rows above the cap height are paper, exactly white.
    EXPECT_EQ(canvas.at(10, 11)[0], 0xFF);
}

TEST(TextRenderer, DrawingIsClippedToTheTarget) {
    FontRegistry registry;
    TextRenderer renderer(registry);
    Canvas canvas(8, 8);
    renderer.draw(canvas.view(), -30, -20, {"DejaVu Sans", -80}, U"W");
    renderer.draw(canvas.view(), 5, 5, {"DejaVu Sans", -80}, U"W");
    EXPECT_EQ(canvas.pixels.size(), 8u * 8 * 3);
}

TEST(TextRenderer, SyntheticBoldWidensStrokesAndAdvance) {
    FontRegistry registry;
    ASSERT_EQ(registry.add(semilight()), 1); // one face, weight 350: no bold to choose
    TextRenderer renderer(registry);
    const LogicalFont regular{"GS Semilight", -48, false, false};
    const LogicalFont bold{"GS Semilight", -48, true, false};
    EXPECT_EQ(renderer.extent(bold, U"H").width, renderer.extent(regular, U"H").width + 2);
    EXPECT_GT(drawn(renderer, bold, U"H").inkPixels(), drawn(renderer, regular, U"H").inkPixels());
    // The stem of "l" halfway down: 2 pixels (48 / 24) wider, once.
    const auto stemWidth = [&](const LogicalFont& font) {
        const Canvas canvas = drawn(renderer, font, U"l");
        const auto [first, last] = canvas.inkSpan(10 + renderer.extent(font, U"l").height / 2);
        return last - first;
    };
    EXPECT_EQ(stemWidth(bold), stemWidth(regular) + 2);
    EXPECT_EQ(renderer.extent(bold, U"H").height, renderer.extent(regular, U"H").height);
}

TEST(TextRenderer, SyntheticItalicSlantsToTheRight) {
    FontRegistry registry;
    ASSERT_EQ(registry.add(semilight()), 1);
    TextRenderer renderer(registry);
    const Canvas upright = drawn(renderer, {"GS Semilight", -60, false, false}, U"l");
    const Canvas slanted = drawn(renderer, {"GS Semilight", -60, false, true}, U"l");
    // The stem of "l": the same columns top and bottom when upright, further right at the
    // top when slanted. Rows 20 and 60 lie inside the stem's height.
    EXPECT_EQ(upright.inkSpan(20).first, upright.inkSpan(60).first);
    EXPECT_GT(slanted.inkSpan(20).first, slanted.inkSpan(60).first + 5);
}

TEST(TextRenderer, BoldAndItalicPickTheFamilysOwnFaces) {
    FontRegistry registry;
    TextRenderer renderer(registry);
    FontRegistry reference;
    ASSERT_EQ(reference.add(kDejaVu + "DejaVuSans-BoldOblique.ttf"), 1);
    TextRenderer referenceRenderer(reference);
    // Installed DejaVu Sans has a bold oblique face: no simulation, the face itself.
    EXPECT_EQ(drawn(renderer, {"DejaVu Sans", -40, true, true}, U"g").pixels,
              drawn(referenceRenderer, {"DejaVu Sans Bold Oblique", -40}, U"g").pixels);
}

TEST(TextRenderer, APrivateFaceShadowsInstalledFacesOfItsNameUntilRemoved) {
    FontRegistry registry;
    TextRenderer renderer(registry);
    const LogicalFont font{"DejaVu Sans", -40};
    const Canvas installedRegular = drawn(renderer, font, U"a");
    const Canvas installedBold = drawn(renderer, {"DejaVu Sans", -40, true}, U"a");
    ASSERT_NE(installedRegular.pixels, installedBold.pixels);

    ASSERT_EQ(registry.add(kDejaVuSansBold), 1);
    EXPECT_EQ(drawn(renderer, font, U"a").pixels, installedBold.pixels);
    registry.remove(kDejaVuSansBold);
    EXPECT_EQ(drawn(renderer, font, U"a").pixels, installedRegular.pixels);
}

TEST(TextRenderer, UnknownNamesFallBackToTheDefaultSansFace) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    ASSERT_NE(match, nullptr);
    std::vector<std::string> families;
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        families.emplace_back(reinterpret_cast<const char*>(family));
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);

    FontRegistry registry;
    TextRenderer renderer(registry);
    const LogicalFont unknown{"No Such Face Anywhere", -40};
    const std::string resolved = renderer.resolvedFaceName(unknown);
    EXPECT_NE(std::find(families.begin(), families.end(), resolved), families.end()) << resolved;
    EXPECT_EQ(drawn(renderer, unknown, U"K").pixels, drawn(renderer, {resolved, -40}, U"K").pixels);
}

TEST(TextRenderer, SymbolFontsDrawTheirCharactersFromThePrivateUseArea) {
    // The fixture is DejaVu Sans with its Latin letters moved to U+F020..U+F07E of a symbol
    // character map, as symbol fonts keep them; asking for "A" draws its "A".
    FontRegistry registry;
    ASSERT_EQ(registry.add(fixture("symbol.ttf")), 1);
    TextRenderer renderer(registry);
    EXPECT_EQ(drawn(renderer, {"GS Symbol Pi", -40}, U"A").pixels,
              drawn(renderer, {"DejaVu Sans", -40}, U"A").pixels);
}

TEST(TextRenderer, CodepointsAboveTheBasicPlaneDrawTheWholeCharacter) {
    FontRegistry registry;
    TextRenderer renderer(registry);
    // MATHEMATICAL BOLD CAPITAL A against a character no installed math face has.
    const LogicalFont math{"Noto Sans Math", -40};
    EXPECT_NE(drawn(renderer, math, U"\U0001D400").pixels,
              drawn(renderer, math, U"\U0010FFFD").pixels);
    EXPECT_GT(drawn(renderer, math, U"\U0001D400").inkPixels(), 50);
}

TEST(TextRenderer, RasterFontsUseTheStrikeNearestTheHeight) {
    FontRegistry registry;
    ASSERT_EQ(registry.add(kMsSansSerifFon), 3);
    TextRenderer renderer(registry);
    // Strikes of 13, 16 and 20 pixels with em heights of 11, 13 and 16.
    const std::pair<int, int> cases[] = {{-11, 13}, {-12, 13}, {-13, 16}, {-16, 20},
                                         {-40, 20}, {16, 16},  {19, 20},  {1, 13}};
    for (const auto& [height, cell] : cases)
        EXPECT_EQ(renderer.extent({"MS Sans Serif", height}, U"A").height, cell) << height;
    const Canvas regular = drawn(renderer, {"MS Sans Serif", -13}, U"l");
    const Canvas bold = drawn(renderer, {"MS Sans Serif", -13, true}, U"l");
    EXPECT_EQ(renderer.extent({"MS Sans Serif", -13, true}, U"l").width,
              renderer.extent({"MS Sans Serif", -13}, U"l").width + 1);
    EXPECT_EQ(bold.inkPixels(), 2 * regular.inkPixels()); // a one-pixel stem, doubled
}

// The outline as drawn, on a small grid: its ink box fills the grid exactly, top row first.
TEST(TextRenderer, OutlineOnGridStretchesTheDrawnInkBoxOverTheGrid) {
    FontRegistry registry;
    ASSERT_EQ(registry.add(kDejaVuSans), 1);
    TextRenderer renderer(registry);
    const LogicalFont font{"DejaVu Sans", -200};
    constexpr int width = 10, height = 12;
    std::vector<std::uint8_t> grid;
    const double aspect = renderer.outlineOnGrid(font, U'T', width, height, grid);
    ASSERT_EQ(grid.size(), std::size_t(width) * height);
    const auto at = [&](int x, int y) { return grid[std::size_t(y) * width + x]; };
    // The bar of the T fills the top row; the stem leaves the bottom corners bare.
    for (int x = 0; x < width; ++x)
        EXPECT_EQ(at(x, 0), 255) << x;
    EXPECT_EQ(at(0, height - 1), 0);
    EXPECT_EQ(at(width - 1, height - 1), 0);
    EXPECT_GT(at(width / 2, height - 1), 200);
    // Its proportions are those of the ink of the same drawing.
    const Canvas drawing = drawn(renderer, font, U"T");
    int top = drawing.height, bottom = -1, left = drawing.width, right = -1;
    for (int y = 0; y < drawing.height; ++y)
        if (const auto [first, last] = drawing.inkSpan(y); first >= 0) {
            top = std::min(top, y), bottom = std::max(bottom, y);
            left = std::min(left, first), right = std::max(right, last);
        }
    EXPECT_NEAR(aspect, double(right - left + 1) / (bottom - top + 1), 0.02);

    // A synthetic italic slants the stem of an "l": further right at the top.
    ASSERT_GT(renderer.outlineOnGrid({"DejaVu Sans", -20, false, true}, U'l', 8, 8, grid), 0);
    const auto inkCentre = [&](int y) {
        double sum = 0, weight = 0;
        for (int x = 0; x < 8; ++x)
            sum += x * double(grid[std::size_t(y) * 8 + x]), weight += grid[std::size_t(y) * 8 + x];
        return sum / weight;
    };
    EXPECT_GT(inkCentre(0), inkCentre(7) + 3);

    // Nothing for a character the face lacks; -1 for a glyph that comes as a bitmap.
    EXPECT_EQ(renderer.outlineOnGrid(font, U'\u4E00', width, height, grid), 0);
    EXPECT_TRUE(grid.empty());
    ASSERT_EQ(registry.add(kMsSansSerifFon), 3);
    EXPECT_EQ(renderer.outlineOnGrid({"MS Sans Serif", -13}, U'A', width, height, grid), -1);
}

} // namespace
} // namespace glyphscope
