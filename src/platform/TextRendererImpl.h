#pragma once

// The inside of TextRenderer, shared with the word setter of the same layer: fonts resolved to
// faces at a size, and glyphs drawn.

#include "platform/FontRegistryImpl.h"
#include "platform/TextRenderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glyphscope {

inline constexpr std::size_t kResolvedCacheSize = 8;
inline constexpr std::size_t kGlyphCacheSize = 16;

struct TextRenderer::Impl {
    // A logical font resolved to a face at a size, with the simulations it needs.
    struct ResolvedFont {
        std::string faceName;
        int pixelHeight = 0;
        bool bold = false;
        bool italic = false;
        std::uint64_t revision = 0;

        FontFace* face = nullptr;
        const FaceFacts* facts = nullptr;
        int sizeKey = 0; // ppem of a scalable face, -(strike + 1) of a bitmap face
        int ascent = 0;
        int descent = 0;
        int emboldenPixels = 0; // synthetic bold: how much strokes and advances grow
        bool oblique = false;   // synthetic italic
    };

    // One rasterised glyph: coverage 0 (paper) to 255 (full ink), one byte per pixel.
    struct RenderedGlyph {
        std::uint64_t faceSerial = 0; // 0: the slot is free
        int sizeKey = 0;
        int emboldenPixels = 0;
        bool oblique = false;
        char32_t codepoint = 0;

        int advance = 0;
        int left = 0; // from the pen position to the bitmap's left column
        int top = 0;  // from the baseline up to the bitmap's top row
        int width = 0;
        int rows = 0;
        std::vector<std::uint8_t> coverage; // kept between uses, so no allocation per glyph
        // The outline drawn, in 26.6 pixels; no points for a glyph that came as a bitmap.
        std::vector<FT_Vector> points;
        std::vector<char> tags;
        std::vector<short> contours;
        int outlineFlags = 0;
    };

    Impl(FontRegistry& r, Hinting hinting)
        : registry(r.impl()),
          loadFlags(hinting == Hinting::Light ? FT_LOAD_TARGET_LIGHT : FT_LOAD_DEFAULT) {
        resolved.reserve(kResolvedCacheSize);
        glyphs.resize(kGlyphCacheSize);
    }

    const ResolvedFont* resolve(const LogicalFont& font);
    bool setUp(ResolvedFont& entry, const FaceChoice& choice);
    const RenderedGlyph* glyph(const ResolvedFont& font, char32_t codepoint);
    // Draws glyph index glyph of the font's face into out; the cache key is the caller's.
    bool rasterise(const ResolvedFont& font, FT_UInt glyph, RenderedGlyph& out);
    // glyphIndexFor, remembered for the last face and character asked for: a candidate asks
    // for the same one several times, and a character a face lacks is looked for in every map.
    FT_UInt glyphIndex(FontFace& face, char32_t codepoint);

    FontRegistry::Impl& registry;
    const FT_Int32 loadFlags;           // how glyphs are hinted (Hinting)
    std::vector<ResolvedFont> resolved; // most recently used last
    std::vector<RenderedGlyph> glyphs;  // a ring
    std::size_t nextGlyph = 0;
    std::uint64_t indexFaceSerial = 0; // 0: nothing remembered
    char32_t indexCodepoint = 0;
    FT_UInt index = 0;
    std::vector<FT_Vector> gridPoints; // an outline being moved onto a grid
};

// Stretches the outline's ink box (box, in 26.6 units) over a grid of width x height and
// draws it there as coverage 0..255, row by row from the top. Returns the ink box's width over
// its height, or 0 (and no coverage) when FreeType cannot draw it. The outline is moved.
double stretchOutlineOntoGrid(FT_Library library, FT_Outline& outline, const FT_BBox& box,
                              int width, int height, std::vector<std::uint8_t>& coverage);

} // namespace glyphscope
