#include "platform/GlyphOutlineGrid.h"

#include "platform/TextRendererImpl.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_BITMAP_H
#include FT_OUTLINE_H

namespace glyphscope {

double outlineOnGridAsDesigned(TextRenderer& text, const LogicalFont& font, char32_t character,
                               int width, int height, std::vector<std::uint8_t>& coverage,
                               OutlinePlacement& placement) {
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
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return 0;
    FT_GlyphSlot slot = ft->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return -1;
    FT_Outline& outline = slot->outline;
    FT_BBox box;
    if (FT_Outline_Get_BBox(&outline, &box) != 0 || box.xMax <= box.xMin || box.yMax <= box.yMin)
        return 0;
    const long ascent = long(resolved->ascent) * 64;
    placement = {box.xMin, box.xMax, ascent - box.yMax, ascent - box.yMin, slot->advance.x};
    // The ink box onto the grid, in 26.6 pixels; the slot's outline is the loader's to change.
    FT_Outline_Translate(&outline, -box.xMin, -box.yMin);
    const FT_Matrix stretch{FT_DivFix(FT_Long(width) * 64, box.xMax - box.xMin), 0, 0,
                            FT_DivFix(FT_Long(height) * 64, box.yMax - box.yMin)};
    FT_Outline_Transform(&outline, &stretch);
    coverage.assign(std::size_t(width) * std::size_t(height), 0);
    FT_Bitmap target;
    FT_Bitmap_Init(&target);
    target.rows = unsigned(height);
    target.width = unsigned(width);
    target.pitch = width; // positive: the first row is the top one
    target.buffer = coverage.data();
    target.num_grays = 256;
    target.pixel_mode = FT_PIXEL_MODE_GRAY;
    if (FT_Outline_Get_Bitmap(ft->glyph->library, &outline, &target) != 0) {
        coverage.clear();
        return 0;
    }
    return double(box.xMax - box.xMin) / double(box.yMax - box.yMin);
}

} // namespace glyphscope
