#pragma once

// Draws the sample character in one candidate face and turns the drawing into the comparison
// bitmap, by one of the speed modes' pipelines. The working bitmaps live in this object and
// are reused from candidate to candidate.

#include "engine/imaging/Bitmap.h"
#include "platform/TextRenderer.h"

#include <string>

namespace glyphscope {

struct GlyphRect {
    int left = 0;
    int top = 0;
    int right = 0; // exclusive
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// What one rendering needs to know besides the face.
struct GlyphRenderSettings {
    char32_t codepoint = 65;
    int mode = 1; // speed mode 1..7
    bool bold = false;
    bool italic = false;
    bool toBlackApplied = false;
    int sampleWidth = 0;  // Ws
    int sampleHeight = 0; // Hs
};

class GlyphRenderer {
public:
    explicit GlyphRenderer(TextRenderer& text);

    // The first half of a comparison: CompareBitmap() afterwards holds what the sample is
    // measured against.
    void render(const std::string& faceName, const GlyphRenderSettings& settings);

    // The character centred in rect, at a whole size in points.
    void DrawGlyphCentred(char32_t codepoint, Bitmap& canvas, const GlyphRect& rect,
                          const std::string& fontname, int size);
    // The character at rect's left edge, centred vertically; size is rounded to whole points.
    void DrawGlyphLeft(char32_t codepoint, Bitmap& canvas, const GlyphRect& rect,
                       const std::string& fontname, double size);
    // Turns the drawing into CompareBitmap by the speed mode (crop, fit, copy).
    void BmpfromPainBox(Bitmap& Src);
    // The "To Black" variant of the second drawing of mode 1: grey and coloured pixels of Src
    // become black before the crop.
    void BmpfromPainBoxBolded(Bitmap& Src);

    // The surface of the last drawing. Mode 1 reads its second drawing off the glyph, as it
    // does its first, and paints the surface only when it is asked for.
    const Bitmap& RenderBitmap();
    const Bitmap& CroppedRender() const { return croppedRender_; }
    const Bitmap& CompareBitmap() const { return compareBitmap_; }
    double RefitFontSize() const { return refitFontSize_; }
    // The font of the last drawing.
    const LogicalFont& LastFont() const { return lastFont_; }

private:
    void drawGlyph(char32_t codepoint, Bitmap& canvas, const GlyphRect& rect,
                   const std::string& fontname, int size, bool centred);
    // The character on canvas, white first, as drawGlyph puts it.
    void paint(Bitmap& canvas, const GlyphRect& rect, const LogicalFont& font, char32_t codepoint,
               bool centred);
    // The candidate's face at a whole size in points, with the settings' bold and italic.
    LogicalFont fontAt(const std::string& fontname, int points) const;
    // Where drawGlyph puts the text cell's top-left corner.
    void textOrigin(const GlyphRect& rect, const LogicalFont& font, char32_t codepoint,
                    bool centred, int& x, int& y);
    // The height of the crop DrawGlyphCentred at the sample's height followed by BmpfromPainBox
    // would give over rect (0 when it holds no ink), without drawing.
    int firstDrawingInkHeight(char32_t codepoint, const GlyphRect& rect,
                              const std::string& fontname);
    // What DrawGlyphLeft at size followed by BmpfromPainBox (or BmpfromPainBoxBolded) gives
    // over rect, read off the glyph; the surface is left to RenderBitmap().
    void secondDrawingFromGlyph(char32_t codepoint, const GlyphRect& rect,
                                const std::string& fontname, double size);
    // The crop's last steps, shared by painted and read-off drawings.
    void compareFromCrop();
    void compareFromBoldedCrop();

    TextRenderer& text_;
    GlyphRenderSettings settings_; // of the candidate being drawn
    Bitmap renderBitmap_;
    Bitmap croppedRender_;
    Bitmap compareBitmap_{70, 70};
    Bitmap boldedCrop_;
    bool surfacePending_ = false; // renderBitmap_ is still to be painted with lastFont_
    double refitFontSize_ = 1;
    LogicalFont lastFont_;
};

// Scales src into dest's size keeping the aspect ratio, centred on white, by nearest-pixel
// stretching (shrinking drops whole rows and columns). dest keeps its size and becomes 24-bit.
void FitKeepingAspect(const Bitmap& src, Bitmap& dest);

} // namespace glyphscope
