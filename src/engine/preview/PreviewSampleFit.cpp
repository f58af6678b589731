#include "engine/preview/PreviewSampleFit.h"

#include <algorithm>
#include <cstdlib>

namespace glyphscope {

namespace {

// The rows the text's ink takes, from the line's top; empty when it draws no ink.
struct InkRows {
    int top = 0;
    int bottom = 0; // one past the last
    int height() const { return bottom - top; }
};

InkRows inkRowsOf(TextRenderer& renderer, const LogicalFont& font, std::u32string_view text) {
    InkRows rows;
    bool any = false;
    for (const char32_t character : text) {
        const GlyphCoverage glyph = renderer.coverage(font, character);
        if (glyph.empty())
            continue;
        rows.top = any ? std::min(rows.top, glyph.top) : glyph.top;
        rows.bottom = any ? std::max(rows.bottom, glyph.top + glyph.rows) : glyph.top + glyph.rows;
        any = true;
    }
    return rows;
}

} // namespace

SampleFit fitSampleInArea(TextRenderer& renderer, const LogicalFont& font, std::u32string_view text,
                          int areaHeight) {
    SampleFit fit{font, 0, {}};
    InkRows ink = inkRowsOf(renderer, font, text);
    if (ink.height() > 0 && (ink.top < 0 || ink.bottom > areaHeight)) {
        // A smaller size leaves a row of paper above and below the letters. Hinting rounds
        // each size its own way: a size from the ratio is tried, then smaller ones until the
        // ink fits.
        const int room = areaHeight - 2;
        if (ink.height() > areaHeight && room > 0) {
            const int pixels = std::abs(font.pixelHeight);
            int smaller = std::max(1, pixels * room / ink.height());
            for (;; --smaller) {
                fit.font.pixelHeight = font.pixelHeight < 0 ? -smaller : smaller;
                ink = inkRowsOf(renderer, fit.font, text);
                if (ink.height() <= room || smaller == 1)
                    break;
            }
        }
        fit.lineTop = (areaHeight - ink.height()) / 2 - ink.top;
    }
    fit.extent = renderer.extent(fit.font, text);
    return fit;
}

} // namespace glyphscope
