#pragma once

// A character's outline as designed (no hinting, nothing drawn at the font's size), its exact
// ink box stretched over a small grid: cheaper than drawing the glyph first, for work that reads
// many characters of many faces (the glyph index).

#include "platform/TextRenderer.h"

#include <cstdint>
#include <vector>

namespace glyphscope {

// Where the outline's ink box lies, in 1/64 pixels at the font's size.
struct OutlinePlacement {
    long left = 0, right = 0; // from the pen's origin, rightwards
    long top = 0, bottom = 0; // from the top of the text cell (the ascent above the baseline)
    long advance = 0;
};

// As TextRenderer::outlineOnGrid, with the outline unhinted and its placement: the box's
// width / height; 0 when the face has no glyph of its own for the character or it has no ink;
// -1 when the glyph has no outline (a raster face).
double outlineOnGridAsDesigned(TextRenderer& text, const LogicalFont& font, char32_t character,
                               int width, int height, std::vector<std::uint8_t>& coverage,
                               OutlinePlacement& placement);

} // namespace glyphscope
