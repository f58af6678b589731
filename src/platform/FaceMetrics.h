#pragma once

#include <ft2build.h>
#include <utility>
#include FT_FREETYPE_H

namespace glyphscope {

// The ascent and descent, in font units, that make a scalable face's cell height: the OS/2
// Windows metrics (usWinAscent, usWinDescent), else the horizontal header's.
std::pair<long, long> designCell(FT_Face face);

struct StrikeChoice {
    int index = -1;   // -1 when the face has no bitmap strike
    int distance = 0; // pixels between the strike and the height asked for
};

// The bitmap strike of a face nearest a GDI height (negative: the em height, compared with the
// strike's cell height less its internal leading; positive: the cell height). Of two equally
// near strikes the smaller wins.
StrikeChoice nearestStrike(FT_Face face, int pixelHeight);

// The glyph of a character: through the Unicode character map, else the Windows symbol map
// (where the system puts symbol characters at U+F000 + code), else any other map the face
// has for codes below 256 (raster fonts, Type 1 fonts with a custom encoding). 0 (the
// missing glyph) when none maps it.
FT_UInt glyphIndexFor(FT_Face face, char32_t codepoint);

} // namespace glyphscope
