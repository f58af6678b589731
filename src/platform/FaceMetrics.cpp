/*
 * Provides size and glyph lookups on a FreeType face: the design cell of a scalable face, the
 * bitmap strike nearest a GDI height, and a character's glyph index tried through the face's
 * character maps in a fixed order. The functions keep no state of their own. glyphIndexFor may
 * leave a different character map selected on the face than the one it started with, because
 * indexIn switches maps as it tries them.
 */
#include "platform/FaceMetrics.h"

#include <climits>
#include <cstdlib>

#include FT_TRUETYPE_TABLES_H
#include FT_WINFONTS_H

namespace glyphscope {

std::pair<long, long> designCell(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // The OS/2 Windows metrics are used only when the table exists and they sum above zero.
    // Otherwise FreeType's ascender and negated descender are used.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
        return {os2->usWinAscent, os2->usWinDescent};
    return {face->ascender, -face->descender};
}

StrikeChoice nearestStrike(FT_Face face, int pixelHeight) {
    StrikeChoice best;
    int bestSize = INT_MAX;
    FT_WinFNT_HeaderRec header;
    const bool raster = FT_Get_WinFNT_Header(face, &header) == 0;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        const FT_Bitmap_Size& strike = face->available_sizes[i];
        int cell = strike.height;
        // y_ppem is 26.6 fixed point, and adding 32 before shifting rounds it to whole pixels. For
        // example, 832 gives 864 >> 6 = 13.
        int em = int((strike.y_ppem + 32) >> 6);
        // A raster face with a single strike takes its cell and em heights from the FNT header
        // instead.
        if (raster && face->num_fixed_sizes == 1) {
            cell = header.pixel_height;
            em = header.pixel_height - header.internal_leading;
        }
        const int size = pixelHeight < 0 ? em : cell;
        const int distance = std::abs(size - std::abs(pixelHeight));
        // For example, asking for 13 between cells 12 and 14: both are 1 away, and 12 wins as the
        // smaller.
        if (best.index < 0 || distance < best.distance ||
            (distance == best.distance && size < bestSize)) {
            best = {i, distance};
            bestSize = size;
        }
    }
    return best;
}

namespace {

FT_UInt indexIn(FT_Face face, FT_CharMap map, FT_ULong code) {
    // Choosing a map is a lookup of its own; the one chosen on opening is usually the one.
    if (face->charmap != map && FT_Set_Charmap(face, map) != 0)
        return 0;
    return FT_Get_Char_Index(face, code);
}

} // namespace

FT_UInt glyphIndexFor(FT_Face face, char32_t codepoint) {
    FT_CharMap symbol = nullptr;
    for (int i = 0; i < face->num_charmaps; ++i) {
        FT_CharMap map = face->charmaps[i];
        if (map->encoding == FT_ENCODING_UNICODE) {
            if (const FT_UInt index = indexIn(face, map, codepoint))
                return index;
        } else if (map->encoding == FT_ENCODING_MS_SYMBOL) {
            symbol = map;
        }
    }
    // The symbol map is tried with the code as given. For codes below 0x100 it is tried again at
    // 0xF000 plus the code, so 0x41 becomes 0xF041.
    if (symbol) {
        if (const FT_UInt index = indexIn(face, symbol, codepoint))
            return index;
        if (codepoint < 0x100)
            if (const FT_UInt index = indexIn(face, symbol, 0xF000 + codepoint))
                return index;
    }
    // Only codes below 256 reach the remaining maps, each tried once, skipping Unicode maps and
    // the symbol map already tried.
    if (codepoint < 0x100)
        for (int i = 0; i < face->num_charmaps; ++i) {
            FT_CharMap map = face->charmaps[i];
            if (map->encoding != FT_ENCODING_UNICODE && map != symbol)
                if (const FT_UInt index = indexIn(face, map, codepoint))
                    return index;
        }
    return 0;
}

} // namespace glyphscope
