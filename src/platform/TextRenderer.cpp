/*
 * Draws text with FreeType through an Impl that picks a face for a LogicalFont, sizes it and
 * caches the results. resolve chooses among the registry's candidates by slant, weight and raster
 * strike, and setUp sets the pixel size or strike, the ascent and descent, and synthetic bold and
 * oblique. glyph looks slots up in a ring cache and fills them through rasterise, which loads the
 * glyph, shears and emboldens it, keeps the outline points and converts the bitmap to 8-bit
 * coverage. Every public method starts from resolve. resolve reorders and drops its entries, and
 * glyph reuses slots, so their pointers are used before the next such call.
 */
#include "platform/TextRenderer.h"

#include "platform/FaceMetrics.h"
#include "platform/TextRendererImpl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include FT_BBOX_H
#include FT_BITMAP_H
#include FT_OUTLINE_H
#include FT_WINFONTS_H

namespace glyphscope {
namespace {

constexpr int kRegularWeight = 400;
constexpr int kBoldWeight = 700;
// A face at 600 or heavier, or one marked bold, is not emboldened again.
constexpr int kSemiBoldWeight = 600;
// A negative height is an em size in pixels and a positive one a cell height (see setUp), so 0
// means a 16-pixel em.
constexpr int kDefaultPixelHeight = -16; // what a height of 0 asks for
// A glyph is drawn only when its outline's box is at most this many pixels wide and high: a
// font may place its points tens of thousands of ems away, and the drawing of such a glyph
// would take gigabytes. Real glyphs at any size the program draws are far smaller.
constexpr long long kMaxGlyphPixels = 4096;
// The slant of synthetic italics: a shear of tan(12 degrees), 16.16 fixed point.
constexpr FT_Fixed kObliqueShear = 0x0366A;

int roundDiv(long long numerator, long long denominator) {
    // llround takes halves away from zero: 1854 * 16 / 2048 = 14.48 gives 14.
    return int(std::llround(double(numerator) / double(denominator)));
}

// Type 1, TrueType and CFF faces: those need not be opened to know they scale.
bool hasOutlines(const FaceFacts& facts) {
    // Any other code, 0 or 2 for instance, makes resolve open the face to learn whether it scales.
    return facts.typeCode == 1 || facts.typeCode >= 3;
}

bool needsSyntheticBold(const FaceFacts& facts) {
    return !(facts.bold || facts.weight >= kSemiBoldWeight);
}

} // namespace

int pixelHeightForPoints(double points) {
    // nearbyint rounds halves to even in the default rounding mode.
    return -int(std::nearbyint(points * 96.0 / 72.0));
}

FT_UInt TextRenderer::Impl::glyphIndex(FontFace& face, char32_t codepoint) {
    // Memoises a single lookup keyed by face serial and codepoint, so hasGlyph followed by glyph
    // for one character looks it up only once.
    if (indexFaceSerial != face.serial() || indexCodepoint != codepoint) {
        index = glyphIndexFor(face.get(), codepoint);
        indexFaceSerial = face.serial();
        indexCodepoint = codepoint;
    }
    return index;
}

const TextRenderer::Impl::ResolvedFont* TextRenderer::Impl::resolve(const LogicalFont& font) {
    const int pixelHeight = font.pixelHeight == 0 ? kDefaultPixelHeight : font.pixelHeight;
    // Keys include registry.revision, so entries made before a registry change never match again
    // and age out. A hit is rotated to the back, leaving the least recently used at the front for
    // eviction.
    for (auto it = resolved.begin(); it != resolved.end(); ++it)
        if (it->revision == registry.revision && it->pixelHeight == pixelHeight &&
            it->bold == font.bold && it->italic == font.italic && it->faceName == font.faceName) {
            std::rotate(it, it + 1, resolved.end());
            return &resolved.back();
        }

    const std::vector<FaceChoice> candidates = registry.renderCandidates(font.faceName);
    // The face closest in slant, then in weight; of equals the first (the most recently added
    // private face, or the regular installed one). A raster family keeps each size in a face
    // of its own, so among equals without outlines the strike nearest the height wins.
    const int wantedWeight = font.bold ? kBoldWeight : kRegularWeight;
    const auto styleDistance = [&](const FaceChoice& c) {
        // A slant mismatch costs 10000, more than any weight gap. When bold (700) is wanted, an
        // upright 400 face costs 300 and an italic 700 face costs 10000.
        return (c.facts->italic != font.italic ? 10000 : 0) +
               std::abs(c.facts->weight - wantedWeight);
    };
    const FaceChoice* best = nullptr;
    int bestStyle = 0;
    int bestStrike = 0;
    for (const FaceChoice& candidate : candidates) {
        const int style = styleDistance(candidate);
        // Candidates with a worse style are skipped before any raster face is opened.
        if (best && style > bestStyle)
            continue;
        int strike = 0;
        // Only faces not known to have outlines are opened; one that turns out scalable keeps
        // strike 0.
        if (!hasOutlines(*candidate.facts)) {
            FontFace* face = registry.open(candidate);
            if (!face)
                continue;
            if (!FT_IS_SCALABLE(face->get()))
                strike = nearestStrike(face->get(), pixelHeight).distance;
        }
        // Style has already been checked to be no worse, so a tie in style falls to the nearer
        // strike, and full ties keep the earlier candidate.
        if (!best || style < bestStyle || strike < bestStrike) {
            best = &candidate;
            bestStyle = style;
            bestStrike = strike;
        }
    }
    if (!best)
        return nullptr;

    ResolvedFont entry;
    entry.faceName = font.faceName;
    entry.pixelHeight = pixelHeight;
    entry.bold = font.bold;
    entry.italic = font.italic;
    entry.revision = registry.revision;
    // A failed setUp is not cached, so the next call tries again.
    if (!setUp(entry, *best))
        return nullptr;
    if (resolved.size() == kResolvedCacheSize)
        resolved.erase(resolved.begin());
    resolved.push_back(std::move(entry));
    return &resolved.back();
}

bool TextRenderer::Impl::setUp(ResolvedFont& entry, const FaceChoice& choice) {
    FontFace* face = registry.open(choice);
    if (!face)
        return false;
    entry.face = face;
    entry.facts = choice.facts;
    FT_Face ft = face->get();
    const int height = entry.pixelHeight;
    const bool simulateBold = entry.bold && needsSyntheticBold(*choice.facts);
    entry.oblique = entry.italic && !choice.facts->italic;
    if (FT_IS_SCALABLE(ft)) {
        // Negative height: ppem is the em. With 2048 units, ascent 1854 and descent 434, -16 gives
        // 14 and 3. Positive height: the design cell fits the height, so 16 gives ppem
        // round(16*2048/2288) = 14, ascent 13 and descent 3.
        const auto [ascentUnits, descentUnits] = designCell(ft);
        // At least 1, so the divisions below never divide by zero.
        const long cellUnits = std::max(1L, ascentUnits + descentUnits);
        int ppem;
        if (height < 0) {
            ppem = -height;
            entry.ascent = roundDiv((long long)ascentUnits * ppem, ft->units_per_EM);
            entry.descent = roundDiv((long long)descentUnits * ppem, ft->units_per_EM);
        } else {
            ppem = std::max(1, roundDiv((long long)height * ft->units_per_EM, cellUnits));
            entry.ascent = roundDiv((long long)ascentUnits * height, cellUnits);
            // Descent is the remainder, so ascent + descent equals the requested height exactly.
            entry.descent = height - entry.ascent;
        }
        // A positive key is the ppem; a strike is stored as -(index+1), so strike 0 is -1 and the
        // two kinds never collide. Bold strength: ppem 16 gives 0.67, raised to 1, and ppem 48
        // gives 2.
        entry.sizeKey = ppem;
        // FreeType's customary strength, em / 24, in whole pixels so that the advance grows
        // by exactly the width the strokes gain.
        if (simulateBold)
            entry.emboldenPixels = std::max(1, int(std::lround(ppem / 24.0)));
        return face->usePixelSize(ppem);
    }
    const int strike = nearestStrike(ft, height).index;
    if (strike < 0 || !face->useStrike(strike))
        return false;
    entry.sizeKey = -(strike + 1);
    FT_WinFNT_HeaderRec header;
    // A Windows FNT header gives exact pixel values; other bitmap faces use the size metrics in
    // 26.6, rounded by +32 >> 6.
    if (FT_Get_WinFNT_Header(ft, &header) == 0) {
        entry.ascent = header.ascent;
        entry.descent = header.pixel_height - header.ascent;
    } else {
        entry.ascent = int((ft->size->metrics.ascender + 32) >> 6);
        entry.descent = int((-ft->size->metrics.descender + 32) >> 6);
    }
    // Raster fonts are emboldened the way the system does it: one pixel wider, one more
    // pixel of advance.
    if (simulateBold)
        entry.emboldenPixels = 1;
    return true;
}

const TextRenderer::Impl::RenderedGlyph* TextRenderer::Impl::glyph(const ResolvedFont& font,
                                                                   char32_t codepoint) {
    // The key includes emboldening and slant, because one face and size can be drawn both plainly
    // and with synthetic styles.
    for (const RenderedGlyph& cached : glyphs)
        if (cached.faceSerial == font.face->serial() && cached.sizeKey == font.sizeKey &&
            cached.codepoint == codepoint && cached.emboldenPixels == font.emboldenPixels &&
            cached.oblique == font.oblique)
            return &cached;
    RenderedGlyph& slot = glyphs[nextGlyph];
    nextGlyph = (nextGlyph + 1) % glyphs.size();
    // The serial is cleared before drawing, so a failed rasterise does not leave the old key on a
    // half-replaced slot.
    slot.faceSerial = 0;
    if (!rasterise(font, glyphIndex(*font.face, codepoint), slot))
        return nullptr;
    slot.faceSerial = font.face->serial();
    slot.sizeKey = font.sizeKey;
    slot.codepoint = codepoint;
    slot.emboldenPixels = font.emboldenPixels;
    slot.oblique = font.oblique;
    return &slot;
}

bool TextRenderer::Impl::rasterise(const ResolvedFont& font, FT_UInt glyph, RenderedGlyph& out) {
    FontFace& face = *font.face;
    const bool sized =
        font.sizeKey > 0 ? face.usePixelSize(font.sizeKey) : face.useStrike(-font.sizeKey - 1);
    if (!sized)
        return false;
    FT_Face ft = face.get();
    if (FT_Load_Glyph(ft, glyph, loadFlags) != 0)
        return false;
    FT_GlyphSlot slot = ft->glyph;
    // 26.6 fixed point: one pixel is 64 units.
    const FT_Pos extra = FT_Pos(font.emboldenPixels) * 64;
    const bool outline = slot->format == FT_GLYPH_FORMAT_OUTLINE;
    if (outline) {
        if (font.oblique) {
            // x' = x + shear * y, so points above the baseline lean right.
            const FT_Matrix shear{0x10000, kObliqueShear, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
        // Horizontally only: the strokes grow to the right, the cell height stays.
        if (extra > 0)
            FT_Outline_EmboldenXY(&slot->outline, extra, 0);
    }
    // A bitmap glyph leaves points empty, which outlineOnGrid reports as -1.
    out.points.clear();
    if (outline) {
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        // The control box is in 26.6, so the limit is compared in sixty-fourths of a pixel.
        if (box.xMax - box.xMin > kMaxGlyphPixels * 64LL ||
            box.yMax - box.yMin > kMaxGlyphPixels * 64LL)
            return false;
        const FT_Outline& drawn = slot->outline;
        // The copy is taken after the shear and emboldening and before rendering.
        out.points.assign(drawn.points, drawn.points + drawn.n_points);
        out.tags.assign(drawn.tags, drawn.tags + drawn.n_points);
        out.contours.assign(drawn.contours, drawn.contours + drawn.n_contours);
        out.outlineFlags = drawn.flags;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    FT_Bitmap* bitmap = &slot->bitmap;
    FT_Bitmap converted;
    FT_Bitmap_Init(&converted);
    const bool emboldenBitmap = !outline && extra > 0;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY || bitmap->num_grays != 256 || emboldenBitmap) {
        // Strikes of raster fonts and embedded bitmaps: to 8-bit coverage, emboldened here
        // (outlines were emboldened before rendering).
        if (FT_Bitmap_Convert(ft->glyph->library, bitmap, &converted, 1) != 0)
            return false;
        // A conversion keeps the source's levels: a mono strike gives 0 and 1, scaled to 0 and
        // 255, and a 4-level one maps 1 to 85 and 3 to 255.
        if (converted.num_grays > 1 && converted.num_grays != 256)
            for (unsigned i = 0; i < converted.rows * unsigned(converted.pitch); ++i)
                converted.buffer[i] =
                    std::uint8_t(converted.buffer[i] * 255 / (converted.num_grays - 1));
        converted.num_grays = 256;
        if (emboldenBitmap)
            FT_Bitmap_Embolden(ft->glyph->library, &converted, extra, 0);
        bitmap = &converted;
    }
    // The 26.6 advance is rounded, then widened by exactly the pixels the emboldening added.
    out.advance = int((slot->advance.x + 32) >> 6) + font.emboldenPixels;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = int(bitmap->width);
    out.rows = int(bitmap->rows);
    out.coverage.resize(std::size_t(out.width) * out.rows);
    // Rows are copied top first; a negative pitch means the buffer starts with the bottom row.
    for (int y = 0; y < out.rows; ++y) {
        const unsigned char* source =
            bitmap->pitch >= 0 ? bitmap->buffer + std::ptrdiff_t(y) * bitmap->pitch
                               : bitmap->buffer + std::ptrdiff_t(out.rows - 1 - y) * -bitmap->pitch;
        std::memcpy(out.coverage.data() + std::size_t(y) * out.width, source, out.width);
    }
    // converted is always released; when unused it is still the empty bitmap from FT_Bitmap_Init.
    FT_Bitmap_Done(ft->glyph->library, &converted);
    return true;
}

TextRenderer::TextRenderer(FontRegistry& registry, Hinting hinting)
    : impl_(std::make_unique<Impl>(registry, hinting)) {}
TextRenderer::~TextRenderer() = default;

TextExtent TextRenderer::extent(const LogicalFont& font, std::u32string_view text) {
    const Impl::ResolvedFont* resolved = impl_->resolve(font);
    if (!resolved)
        return {};
    // The height is the cell, whatever the text; characters without a drawable glyph add no width.
    TextExtent extent{0, resolved->ascent + resolved->descent};
    for (char32_t c : text)
        if (const Impl::RenderedGlyph* g = impl_->glyph(*resolved, c))
            extent.width += g->advance;
    return extent;
}

bool TextRenderer::hasGlyph(const LogicalFont& font, char32_t character) {
    const Impl::ResolvedFont* resolved = impl_->resolve(font);
    // Glyph index 0 is FreeType's missing glyph.
    return resolved && resolved->face && impl_->glyphIndex(*resolved->face, character) != 0;
}

GlyphCoverage TextRenderer::coverage(const LogicalFont& font, char32_t character) {
    const Impl::ResolvedFont* resolved = impl_->resolve(font);
    const Impl::RenderedGlyph* g = resolved ? impl_->glyph(*resolved, character) : nullptr;
    if (!g)
        return {};
    // The bitmap top becomes rows below the cell top: an ascent of 13 and a bitmap_top of 10 place
    // the bitmap at row 3.
    return GlyphCoverage{g->width, g->rows, g->coverage.data(), g->left, resolved->ascent - g->top};
}

double TextRenderer::outlineOnGrid(const LogicalFont& font, char32_t character, int width,
                                   int height, std::vector<std::uint8_t>& coverage) {
    coverage.clear();
    const Impl::ResolvedFont* resolved = impl_->resolve(font);
    // 0 means no font, a bad grid or a missing glyph; -1 means a glyph drawn from a bitmap, with
    // no outline.
    if (!resolved || width <= 0 || height <= 0 ||
        impl_->glyphIndex(*resolved->face, character) == 0)
        return 0;
    const Impl::RenderedGlyph* drawn = impl_->glyph(*resolved, character);
    if (!drawn)
        return 0;
    if (drawn->points.empty())
        return -1;
    // A copy of the points to move; the drawing keeps its own.
    impl_->gridPoints = drawn->points;
    // Only the points are moved, so tags and contours are lent from the cached glyph.
    FT_Outline outline{};
    outline.n_contours = short(drawn->contours.size());
    outline.n_points = short(impl_->gridPoints.size());
    outline.points = impl_->gridPoints.data();
    outline.tags = const_cast<char*>(drawn->tags.data());
    outline.contours = const_cast<short*>(drawn->contours.data());
    outline.flags = drawn->outlineFlags;
    FT_BBox box;
    // The exact ink bounds, not the control box; an outline with no width or height gives 0.
    if (FT_Outline_Get_BBox(&outline, &box) != 0 || box.xMax <= box.xMin || box.yMax <= box.yMin)
        return 0;
    return stretchOutlineOntoGrid(resolved->face->get()->glyph->library, outline, box, width,
                                  height, coverage);
}

// Maps the ink box exactly onto the grid and returns the ink's width over its height. A 10 by 20
// pixel box (640 by 1280) on a 16 by 16 grid scales x by 1.6 and y by 0.8, and returns 0.5.
double stretchOutlineOntoGrid(FT_Library library, FT_Outline& outline, const FT_BBox& box,
                              int width, int height, std::vector<std::uint8_t>& coverage) {
    // The ink box onto the grid, in 26.6 pixels.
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
    // On failure the coverage is emptied and 0 is returned.
    if (FT_Outline_Get_Bitmap(library, &outline, &target) != 0) {
        coverage.clear();
        return 0;
    }
    return double(box.xMax - box.xMin) / double(box.yMax - box.yMin);
}

void TextRenderer::draw(RasterView target, int x, int y, const LogicalFont& font,
                        std::u32string_view text) {
    // extent already resolves the font; the second resolve finds that entry, and its pointer is
    // the one used below.
    const TextExtent cell = extent(font, text);
    const Impl::ResolvedFont* resolved = impl_->resolve(font);
    if (!resolved)
        return;
    // Opaque output: the text cell is paper first.
    const int x0 = std::max(x, 0), x1 = std::min(x + cell.width, target.width);
    // The paper fill is clipped to the target, at 3 bytes a pixel.
    const int y0 = std::max(y, 0), y1 = std::min(y + cell.height, target.height);
    for (int row = y0; row < y1; ++row)
        std::memset(target.row(row) + std::ptrdiff_t(x0) * 3, 0xFF,
                    std::size_t(std::max(x1 - x0, 0)) * 3);

    const int baseline = y + resolved->ascent;
    int pen = x;
    for (char32_t c : text) {
        const Impl::RenderedGlyph* g = impl_->glyph(*resolved, c);
        if (!g)
            continue;
        const int left = pen + g->left;
        const int top = baseline - g->top;
        // Glyph columns and rows are clipped so that only the part inside the target is written.
        const int gx0 = std::max(0, -left), gx1 = std::min(g->width, target.width - left);
        const int gy0 = std::max(0, -top), gy1 = std::min(g->rows, target.height - top);
        for (int gy = gy0; gy < gy1; ++gy) {
            const std::uint8_t* coverage = g->coverage.data() + std::size_t(gy) * g->width;
            std::uint8_t* pixel = target.row(top + gy) + std::ptrdiff_t(left + gx0) * 3;
            for (int gx = gx0; gx < gx1; ++gx, pixel += 3) {
                const unsigned ink = coverage[gx];
                if (ink == 0)
                    continue;
                if (ink == 255) {
                    pixel[0] = pixel[1] = pixel[2] = 0;
                    continue;
                }
                // Over paper the blend below comes to 255 - ink; most edge pixels are on paper.
                if ((pixel[0] & pixel[1] & pixel[2]) == 0xFF) {
                    pixel[0] = pixel[1] = pixel[2] = std::uint8_t(255 - ink);
                    continue;
                }
                // Black over what is there, in proportion to the coverage.
                for (int channel = 0; channel < 3; ++channel)
                    pixel[channel] =
                        std::uint8_t(pixel[channel] - (pixel[channel] * ink + 127) / 255);
            }
        }
        // Characters without a glyph were skipped above and do not move the pen.
        pen += g->advance;
    }
}

std::string TextRenderer::resolvedFaceName(const LogicalFont& font) {
    const Impl::ResolvedFont* resolved = impl_->resolve(font);
    // The family of the chosen face, or empty when no face could be resolved.
    return resolved ? resolved->facts->familyName : std::string();
}

} // namespace glyphscope
