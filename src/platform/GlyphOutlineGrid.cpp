/*
 * Reads a character's unhinted outline from the resolved face, records where its ink box lies and
 * stretches that box over the caller's grid.
 */
#include "platform/GlyphOutlineGrid.h"

#include "platform/TextRendererImpl.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

namespace glyphscope {

double outlineOnGridAsDesigned(TextRenderer& text, const LogicalFont& font, char32_t character,
                               int width, int height, std::vector<std::uint8_t>& coverage,
                               OutlinePlacement& placement) {
    // Cleared first, so every early return leaves no stale coverage behind.
    coverage.clear();
    TextRenderer::Impl& impl = text.impl();
    const TextRenderer::Impl::ResolvedFont* resolved = impl.resolve(font);
    if (!resolved || !resolved->face || width <= 0 || height <= 0)
        return 0;
    const FT_UInt glyph = impl.glyphIndex(*resolved->face, character);
    if (glyph == 0)
        return 0;
    if (resolved->sizeKey <= 0)
        return -1;
    FontFace& face = *resolved->face;
    if (!face.usePixelSize(resolved->sizeKey))
        return 0;
    FT_Face ft = face.get();
    // NO_BITMAP skips embedded strikes, so the outline comes as designed, unhinted, at the pixel
    // size just set.
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return 0;
    FT_GlyphSlot slot = ft->glyph;
    // A glyph that is not an outline, as in a raster face, gives -1.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return -1;
    FT_Outline& outline = slot->outline;
    FT_BBox box;
    if (FT_Outline_Get_BBox(&outline, &box) != 0 || box.xMax <= box.xMin || box.yMax <= box.yMin)
        return 0;
    // The box is in 1/64 pixels with y rising from the baseline, so top is ascent*64 minus yMax:
    // ascent 12 gives 768, and yMax 640 puts the ink's top 128, or 2 pixels, below the cell's top.
    const long ascent = long(resolved->ascent) * 64;
    placement = {box.xMin, box.xMax, ascent - box.yMax, ascent - box.yMin, slot->advance.x};
    // The slot's outline is the loader's to change.
    return stretchOutlineOntoGrid(ft->glyph->library, outline, box, width, height, coverage);
}

} // namespace glyphscope
