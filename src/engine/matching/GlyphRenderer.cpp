#include "engine/matching/GlyphRenderer.h"

#include "engine/imaging/Arithmetic.h"
#include "engine/imaging/AspectFit.h"
#include "engine/imaging/InkRuns.h"

#include <cstdint>
#include <cstring>
#include <optional>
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

// The rectangle CropCharacter cuts from a white surface of width x height with the glyph drawn
// on it at (x, y), in surface pixels, read off the glyph's coverage: the rightmost block of
// columns that hold ink, and the rows that hold ink within it. Ink is coverage of at least
// minInk: 255 where only full coverage is drawn black, 1 where every pixel not white has been
// made black. None without ink.
std::optional<InkRun> lastInkRunOf(const GlyphCoverage& glyph, int x, int y, int width, int height,
                                   std::uint8_t minInk) {
    const int gx0 = std::max(0, -x), gx1 = std::min(glyph.width, width - x);
    const int gy0 = std::max(0, -y), gy1 = std::min(glyph.rows, height - y);
    const auto ink = [&](int gx, int gy) {
        return glyph.values[std::size_t(gy) * std::size_t(glyph.width) + std::size_t(gx)] >= minInk;
    };
    const auto columnHasInk = [&](int gx) {
        for (int gy = gy0; gy < gy1; ++gy)
            if (ink(gx, gy))
                return true;
        return false;
    };
    int right = gx1 - 1;
    while (right >= gx0 && !columnHasInk(right))
        --right;
    if (right < gx0)
        return std::nullopt;
    int left = right;
    while (left > gx0 && columnHasInk(left - 1))
        --left;
    const auto rowHasInk = [&](int gy) {
        for (int gx = left; gx <= right; ++gx)
            if (ink(gx, gy))
                return true;
        return false;
    };
    int top = gy0;
    while (!rowHasInk(top))
        ++top;
    int bottom = gy1 - 1;
    while (!rowHasInk(bottom))
        --bottom;
    return InkRun{x + left, y + top, x + right + 1, y + bottom + 1};
}

// The pixels of run, which lies inside the glyph drawn at (x, y), as painting gives them: paper
// white, full coverage black, the rest 255 - coverage; with toBlack every pixel not white black.
void cutFromGlyph(const GlyphCoverage& glyph, int x, int y, const InkRun& run, bool toBlack,
                  Bitmap& target) {
    target.setFormat(Bitmap::Format::Bgr24);
    target.resize(run.width(), run.height());
    for (int row = 0; row < run.height(); ++row) {
        const std::uint8_t* coverage = glyph.values +
                                       std::size_t(run.top + row - y) * std::size_t(glyph.width) +
                                       std::size_t(run.left - x);
        std::uint8_t* pixel = target.row(row);
        for (int column = 0; column < run.width(); ++column, pixel += 3) {
            const std::uint8_t shade =
                toBlack ? (coverage[column] ? 0 : 0xFF) : std::uint8_t(0xFF - coverage[column]);
            pixel[0] = pixel[1] = pixel[2] = shade;
        }
    }
}

void makeNonWhiteBlack(Bitmap& bitmap) {
    bitmap.setFormat(Bitmap::Format::Bgr24);
    for (int y = 0; y < bitmap.height(); ++y) {
        std::uint8_t* p = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x, p += 3)
            if (!isWhite(p) && !isBlack(p))
                p[0] = p[1] = p[2] = 0;
    }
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
    surfacePending_ = false;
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
    // the height of its crop counts, which sets the size of the second. Both crops are read off
    // the glyph where the drawing would put it, which costs far less than painting it and
    // finding the ink again.
    const int firstInkHeight = firstDrawingInkHeight(settings.codepoint, rect, faceName);
    croppedRender_.clear();
    if (settings.sampleHeight >= 1)
        refitFontSize_ = double(settings.sampleHeight) * settings.sampleHeight /
                         (firstInkHeight > 0 ? firstInkHeight : settings.sampleHeight);
    // Again at the size that makes the ink about as high as the sample.
    secondDrawingFromGlyph(settings.codepoint, rect, faceName, refitFontSize_);
}

void GlyphRenderer::textOrigin(const GlyphRect& rect, const LogicalFont& font, char32_t codepoint,
                               bool centred, int& x, int& y) {
    const TextExtent extent = text_.extent(font, std::u32string(1, codepoint));
    // Divisions truncate toward zero: a cell taller than rect starts above it, and the glyph
    // is clipped at both edges.
    y = rect.top + (rect.height() - extent.height) / 2;
    x = centred ? rect.left + (rect.width() - extent.width) / 2 : rect.left;
}

int GlyphRenderer::firstDrawingInkHeight(char32_t codepoint, const GlyphRect& rect,
                                         const std::string& fontname) {
    const LogicalFont font = fontAt(fontname, settings_.sampleHeight);
    int x = 0, y = 0;
    textOrigin(rect, font, codepoint, true, x, y);
    const GlyphCoverage glyph = text_.coverage(font, codepoint);
    if (glyph.empty())
        return 0;
    const std::optional<InkRun> run =
        lastInkRunOf(glyph, x + glyph.left, y + glyph.top, rect.width(), rect.height(), 255);
    return run ? run->height() : 0;
}

void GlyphRenderer::secondDrawingFromGlyph(char32_t codepoint, const GlyphRect& rect,
                                           const std::string& fontname, double size) {
    lastFont_ = fontAt(fontname, int(roundHalfEven(size)));
    surfacePending_ = true;
    int x = 0, y = 0;
    textOrigin(rect, lastFont_, codepoint, false, x, y);
    const GlyphCoverage glyph = text_.coverage(lastFont_, codepoint);
    const bool toBlack = settings_.toBlackApplied;
    Bitmap& crop = toBlack ? boldedCrop_ : croppedRender_;
    crop.clear();
    if (!glyph.empty()) {
        x += glyph.left, y += glyph.top;
        if (const std::optional<InkRun> run =
                lastInkRunOf(glyph, x, y, rect.width(), rect.height(), toBlack ? 1 : 255))
            cutFromGlyph(glyph, x, y, *run, toBlack, crop);
    }
    if (toBlack)
        compareFromBoldedCrop();
    else
        compareFromCrop();
}

const Bitmap& GlyphRenderer::RenderBitmap() {
    if (surfacePending_) {
        surfacePending_ = false;
        paint(renderBitmap_, GlyphRect{0, 0, renderBitmap_.width(), renderBitmap_.height()},
              lastFont_, settings_.codepoint, false);
        if (settings_.toBlackApplied)
            makeNonWhiteBlack(renderBitmap_);
    }
    return renderBitmap_;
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
    lastFont_ = fontAt(fontname, size);
    paint(canvas, rect, lastFont_, codepoint, centred);
}

void GlyphRenderer::paint(Bitmap& canvas, const GlyphRect& rect, const LogicalFont& font,
                          char32_t codepoint, bool centred) {
    fillWhite(canvas, rect);
    int x = 0, y = 0;
    textOrigin(rect, font, codepoint, centred, x, y);
    text_.draw(canvas.view(), x, y, font, std::u32string(1, codepoint));
}

LogicalFont GlyphRenderer::fontAt(const std::string& fontname, int points) const {
    return {fontname, pixelHeightForPoints(points), settings_.bold, settings_.italic};
}

void GlyphRenderer::BmpfromPainBox(Bitmap& Src) {
    if (settings_.mode <= 5) {
        croppedRender_.clear();
        CropCharacter(Src, croppedRender_);
    } else {
        croppedRender_ = Src;
    }
    compareFromCrop();
}

void GlyphRenderer::compareFromCrop() {
    const int mode = settings_.mode;
    const int sampleHeight = settings_.sampleHeight;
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
    makeNonWhiteBlack(Src);
    boldedCrop_.clear();
    CropCharacter(Src, boldedCrop_);
    compareFromBoldedCrop();
}

void GlyphRenderer::compareFromBoldedCrop() {
    if (boldedCrop_.height() == 0)
        boldedCrop_.resize(boldedCrop_.width(), settings_.sampleHeight);
    compareBitmap_ = boldedCrop_;
}

} // namespace glyphscope
