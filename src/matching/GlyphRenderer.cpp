#include "matching/GlyphRenderer.h"

#include "imaging/Arithmetic.h"
#include "imaging/AspectFit.h"
#include "imaging/InkRuns.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace glyphscope {
namespace {

bool isWhite(const std::uint8_t* p) {
    return p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF;
}
bool isBlack(const std::uint8_t* p) {
    return (p[0] | p[1] | p[2]) == 0;
}

// numerator / denominator for positive whole numbers, rounded to nearest, halves to even.
int roundedQuotient(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    const std::int64_t twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && (quotient & 1)))
        ++quotient;
    return int(quotient);
}

void fillWhite(Bitmap& canvas, const GlyphRect& rect) {
    const int x0 = std::max(rect.left, 0), x1 = std::min(rect.right, canvas.width());
    const int y0 = std::max(rect.top, 0), y1 = std::min(rect.bottom, canvas.height());
    if (x0 >= x1)
        return;
    const int bpp = canvas.bytesPerPixel();
    for (int y = y0; y < y1; ++y)
        std::memset(canvas.row(y) + std::ptrdiff_t(x0) * bpp, 0xFF, std::size_t(x1 - x0) * bpp);
}

// The height of the ink run that CropCharacter cuts from a white surface of width x height with
// the glyph drawn on it at (x, y), read off the glyph's coverage: only full coverage is drawn
// black, and the run is the rightmost block of columns that hold black. 0 without black.
int heightOfLastInkRun(const GlyphCoverage& glyph, int x, int y, int width, int height) {
    const int gx0 = std::max(0, -x), gx1 = std::min(glyph.width, width - x);
    const int gy0 = std::max(0, -y), gy1 = std::min(glyph.rows, height - y);
    const auto black = [&](int gx, int gy) {
        return glyph.values[std::size_t(gy) * std::size_t(glyph.width) + std::size_t(gx)] == 255;
    };
    const auto columnHasInk = [&](int gx) {
        for (int gy = gy0; gy < gy1; ++gy)
            if (black(gx, gy))
                return true;
        return false;
    };
    int right = gx1 - 1;
    while (right >= gx0 && !columnHasInk(right))
        --right;
    if (right < gx0)
        return 0;
    int left = right;
    while (left > gx0 && columnHasInk(left - 1))
        --left;
    const auto rowHasInk = [&](int gy) {
        for (int gx = left; gx <= right; ++gx)
            if (black(gx, gy))
                return true;
        return false;
    };
    int top = gy0;
    while (!rowHasInk(top))
        ++top;
    int bottom = gy1 - 1;
    while (!rowHasInk(bottom))
        --bottom;
    return bottom - top + 1;
}

} // namespace

void FitKeepingAspect(const Bitmap& src, Bitmap& dest) {
    if (&src == &dest) {
        const Bitmap copy = src;
        FitKeepingAspect(copy, dest);
        return;
    }
    dest.setFormat(Bitmap::Format::Bgr24);
    fillWhite(dest, GlyphRect{0, 0, dest.width(), dest.height()});
    const std::int64_t wd = dest.width(), hd = dest.height();
    const std::int64_t ws = src.width(), hs = src.height();
    if (wd <= 0 || hd <= 0 || ws <= 0 || hs <= 0)
        return;
    if (ws * hd >= wd * hs) {
        // Relatively wider than the box: full width.
        const int h = roundedQuotient(wd * hs, ws);
        stretchDraw(src, dest, 0, int(hd - h) / 2, int(wd), h);
    } else {
        const int w = roundedQuotient(hd * ws, hs);
        stretchDraw(src, dest, int(wd - w) / 2, 0, w, int(hd));
    }
}

GlyphRenderer::GlyphRenderer(TextRenderer& text) : text_(text) {}

void GlyphRenderer::render(const std::string& faceName, const GlyphRenderSettings& settings) {
    settings_ = settings;
    const int scale = settings.mode <= 5 ? 2 : 1;
    renderBitmap_.setFormat(Bitmap::Format::Bgr24);
    renderBitmap_.resize(scale * settings.sampleWidth, scale * settings.sampleHeight);
    const GlyphRect rect{0, 0, renderBitmap_.width(), renderBitmap_.height()};

    if (settings.mode != 1) {
        DrawGlyphCentred(settings.codepoint, renderBitmap_, rect, faceName, settings.sampleHeight);
        BmpfromPainBox(renderBitmap_);
        return;
    }
    // Mode 1 draws twice. Of the first drawing (centred, at the sample's height in points) only
    // the height of its crop counts, which sets the size of the second; that height is read
    // off the glyph where the drawing would put it, which costs far less than painting it.
    const int firstInkHeight = firstDrawingInkHeight(settings.codepoint, rect, faceName);
    croppedRender_.clear();
    if (settings.sampleHeight >= 1)
        refitFontSize_ = double(settings.sampleHeight) * settings.sampleHeight /
                         (firstInkHeight > 0 ? firstInkHeight : settings.sampleHeight);
    // Again at the size that makes the ink about as high as the sample.
    DrawGlyphLeft(settings.codepoint, renderBitmap_, rect, faceName, refitFontSize_);
    if (settings.toBlackApplied)
        BmpfromPainBoxBolded(renderBitmap_);
    else
        BmpfromPainBox(renderBitmap_);
}

int GlyphRenderer::firstDrawingInkHeight(char32_t codepoint, const GlyphRect& rect,
                                         const std::string& fontname) {
    const LogicalFont font{fontname, pixelHeightForPoints(settings_.sampleHeight), settings_.bold,
                           settings_.italic};
    const TextExtent extent = text_.extent(font, std::u32string(1, codepoint));
    // Where DrawGlyphCentred puts the text cell.
    const int x = rect.left + (rect.width() - extent.width) / 2;
    const int y = rect.top + (rect.height() - extent.height) / 2;
    const GlyphCoverage glyph = text_.coverage(font, codepoint);
    if (glyph.empty())
        return 0;
    return heightOfLastInkRun(glyph, x + glyph.left, y + glyph.top, rect.width(), rect.height());
}

void GlyphRenderer::DrawGlyphCentred(char32_t codepoint, Bitmap& canvas, const GlyphRect& rect,
                                     const std::string& fontname, int size) {
    drawGlyph(codepoint, canvas, rect, fontname, size, true);
}

void GlyphRenderer::DrawGlyphLeft(char32_t codepoint, Bitmap& canvas, const GlyphRect& rect,
                                  const std::string& fontname, double size) {
    drawGlyph(codepoint, canvas, rect, fontname, int(roundHalfEven(size)), false);
}

void GlyphRenderer::drawGlyph(char32_t codepoint, Bitmap& canvas, const GlyphRect& rect,
                              const std::string& fontname, int size, bool centred) {
    lastFont_ = {fontname, pixelHeightForPoints(size), settings_.bold, settings_.italic};
    const LogicalFont& font = lastFont_;
    const std::u32string text(1, codepoint);
    fillWhite(canvas, rect);
    const TextExtent extent = text_.extent(font, text);
    // Divisions truncate toward zero: a cell taller than rect starts above it, and the glyph
    // is clipped at both edges.
    const int y = rect.top + (rect.height() - extent.height) / 2;
    const int x = centred ? rect.left + (rect.width() - extent.width) / 2 : rect.left;
    text_.draw(canvas.view(), x, y, font, text);
}

void GlyphRenderer::BmpfromPainBox(Bitmap& Src) {
    const int mode = settings_.mode;
    const int sampleHeight = settings_.sampleHeight;
    if (mode <= 5) {
        croppedRender_.clear();
        CropCharacter(Src, croppedRender_);
    } else {
        croppedRender_ = Src;
    }
    if (croppedRender_.height() == 0)
        croppedRender_.resize(croppedRender_.width(), sampleHeight);

    compareBitmap_.setFormat(Bitmap::Format::Bgr24);
    if (mode == 1) {
        compareBitmap_ = croppedRender_;
        if (sampleHeight >= 1)
            refitFontSize_ = double(sampleHeight) * sampleHeight / croppedRender_.height();
        return;
    }
    compareBitmap_.resize(settings_.sampleWidth, sampleHeight);
    if (mode <= 4)
        // Modes 2 and 4 fit the crop like mode 3: the drawing of this candidate, never the
        // bitmap a previous one left behind.
        FitKeepingAspect(croppedRender_, compareBitmap_);
    else
        compareBitmap_ = croppedRender_;
}

void GlyphRenderer::BmpfromPainBoxBolded(Bitmap& Src) {
    Src.setFormat(Bitmap::Format::Bgr24);
    for (int y = 0; y < Src.height(); ++y) {
        std::uint8_t* p = Src.row(y);
        for (int x = 0; x < Src.width(); ++x, p += 3)
            if (!isWhite(p) && !isBlack(p))
                p[0] = p[1] = p[2] = 0;
    }
    boldedCrop_.clear();
    CropCharacter(Src, boldedCrop_);
    if (boldedCrop_.height() == 0)
        boldedCrop_.resize(boldedCrop_.width(), settings_.sampleHeight);
    compareBitmap_ = boldedCrop_;
}

} // namespace glyphscope
