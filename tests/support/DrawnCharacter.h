#pragma once

// The sample a user would cut from a picture set in a face, for tests and benchmarks: the
// character drawn black on white by the font layer and cut to its ink.

#include "engine/imaging/Bitmap.h"
#include "engine/imaging/InkRuns.h"
#include "platform/FontRegistry.h"
#include "platform/TextRenderer.h"

#include <algorithm>
#include <string>

namespace glyphscope::testing {

inline Bitmap drawnCharacter(FontRegistry& registry, const std::string& face, char32_t character,
                             double points = 48) {
    TextRenderer text(registry);
    const LogicalFont font{face, pixelHeightForPoints(points), false, false};
    const std::u32string glyph(1, character);
    const TextExtent extent = text.extent(font, glyph);
    constexpr int kMargin = 10; // room for overhangs beyond the advance
    Bitmap canvas(extent.width + 2 * kMargin, extent.height + 2 * kMargin);
    text.draw(canvas.view(), kMargin, kMargin, font, glyph);
    Bitmap sample;
    CropCharacter(canvas, sample);
    return sample;
}

// The font of one file at a size, the file loaded privately into registry.
inline LogicalFont privateFont(FontRegistry& registry, const std::string& fontFile, double points) {
    registry.add(fontFile);
    return {registry.familyNameOfFile(fontFile), pixelHeightForPoints(points), false, false};
}

// The character drawn with one font file, loaded privately so that it wins over any installed
// font of the same name: a test that searches a copy of a file must draw with that file, not
// with whichever release of the family the machine happens to have installed.
inline Bitmap drawnCharacterFromFile(const std::string& fontFile, char32_t character,
                                     double points = 48) {
    FontRegistry registry;
    registry.add(fontFile);
    return drawnCharacter(registry, registry.familyNameOfFile(fontFile), character, points);
}

// A word as "Auto clean" leaves a picture of it: the text drawn with one font file (loaded
// privately, as above) on a white margin, every pixel at least half inked black, the others
// white. spacing moves each character after the first that many pixels further right (negative:
// closer, until letters touch).
inline Bitmap drawnWordFromFile(const std::string& fontFile, const std::u32string& word,
                                double points = 36, int spacing = 0) {
    FontRegistry registry;
    const LogicalFont font = privateFont(registry, fontFile, points);
    TextRenderer text(registry);
    constexpr int kMargin = 20;
    const TextExtent extent = text.extent(font, word);
    Bitmap canvas(extent.width + 2 * kMargin + std::max(0, spacing) * int(word.size()),
                  extent.height + 2 * kMargin);
    int x = kMargin;
    for (const char32_t character : word) {
        const std::u32string glyph(1, character);
        // Each character on a canvas of its own, laid over the word's, so that its white cell
        // does not wipe out its neighbour's ink.
        const TextExtent cell = text.extent(font, glyph);
        Bitmap drawn(cell.width, cell.height);
        text.draw(drawn.view(), 0, 0, font, glyph);
        for (int y = 0; y < drawn.height(); ++y)
            for (int dx = 0; dx < drawn.width(); ++dx)
                if (redOf(drawn.pixel(dx, y)) < 128)
                    canvas.setPixel(x + dx, kMargin + y, kBlack);
        x += cell.width + spacing;
    }
    return canvas;
}

// A picture of lettering as a user would open it: the text drawn with one font file (loaded
// privately, as above) in grey-edged black on white, with a margin of paper around it.
inline Bitmap wordPictureFromFile(const std::string& fontFile, const std::u32string& text,
                                  double points = 48, int margin = 24) {
    FontRegistry registry;
    const LogicalFont font = privateFont(registry, fontFile, points);
    TextRenderer renderer(registry);
    const TextExtent extent = renderer.extent(font, text);
    Bitmap canvas(extent.width + 2 * margin, extent.height + 2 * margin);
    renderer.draw(canvas.view(), margin, margin, font, text);
    return canvas;
}

} // namespace glyphscope::testing
