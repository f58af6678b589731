#pragma once

#include "platform/RasterView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glyphscope {

class FontRegistry;

// What a GDI logical font holds that matters here. pixelHeight follows GDI: negative is the
// character (em) height in pixels, positive the cell height.
struct LogicalFont {
    std::string faceName;
    int pixelHeight = -16;
    bool bold = false;
    bool italic = false;
};

// GDI's font height for a size in points on a 96 pixels-per-inch screen: -(size * 96 / 72),
// rounded to nearest with halves to even.
int pixelHeightForPoints(double points);

struct TextExtent {
    int width = 0;  // sum of the hinted advances
    int height = 0; // cell height: ascent + descent (OS/2 win metrics, else hhea)
};

// One glyph's ink as drawn: width x rows coverage values, 0 (paper) to 255 (full ink), row by
// row, whose top-left corner draw puts at (left, top) from the text cell's top-left corner.
// Valid until the renderer is next used.
struct GlyphCoverage {
    int width = 0;
    int rows = 0;
    const std::uint8_t* values = nullptr;
    int left = 0;
    int top = 0;
    bool empty() const { return width <= 0 || rows <= 0; }
};

// How glyph outlines are fitted to the pixel grid. Full: the face's own hinting at full
// strength, as the system draws text. Light: fitted vertically only (the auto-hinter's light
// mode), as today's desktops and browsers draw text (fontconfig's "slight" hinting).
enum class Hinting { Full, Light };

// Measures and draws text like GDI's text extent and opaque TextOut: the best face of the
// logical font's name (closest slant, then weight), synthetic bold and oblique where the face
// lacks them, the default sans face when no face has that name. When private faces have the
// name, only they are chosen from: a loaded font file is drawn as itself, never as an
// installed face of the same family. Glyphs are drawn in black with grey antialiasing; full
// coverage is exactly black (0), no coverage leaves white. Faces stay open between calls, and
// resolved fonts and recent glyphs are kept; one renderer per thread.
class TextRenderer {
public:
    explicit TextRenderer(FontRegistry& registry, Hinting hinting = Hinting::Full);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    TextExtent extent(const LogicalFont& font, std::u32string_view text);
    // Fills the text cell (extent at (x, y)) white, then draws the text in black with its cell's
    // top-left corner at (x, y); clipped to the target.
    void draw(RasterView target, int x, int y, const LogicalFont& font, std::u32string_view text);
    // Whether the face the logical font resolves to maps the character to a glyph of its own
    // (drawing a character it lacks draws its missing-glyph box).
    bool hasGlyph(const LogicalFont& font, char32_t character);
    // The ink of the character alone, as draw would lay it on paper; empty when nothing is
    // drawn. Cheaper than drawing on a canvas and finding the ink again.
    GlyphCoverage coverage(const LogicalFont& font, char32_t character);
    // The character's outline as drawn at the font's size (hinted, with the simulations), its
    // exact ink box stretched over a width x height grid and drawn there with exact area
    // coverage, 0 (paper) to 255, row by row from the top: what the drawing averaged down to
    // the grid tends to, without its pixels' steps. A glyph already drawn costs no second load.
    // Returns the ink box's width / height; 0 (and no coverage) when the face has no glyph of
    // its own for the character or it draws no ink; -1 when the glyph comes as a bitmap (a
    // raster face, or an embedded bitmap at that size).
    double outlineOnGrid(const LogicalFont& font, char32_t character, int width, int height,
                         std::vector<std::uint8_t>& coverage);
    // The face name that the logical font resolves to (after fallback).
    std::string resolvedFaceName(const LogicalFont& font);

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace glyphscope
