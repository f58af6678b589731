#pragma once

// The sample a user would cut from a picture set in a face, for tests and benchmarks: the
// character drawn black on white by the font layer and cut to its ink.

#include "engine/imaging/Bitmap.h"
#include "engine/imaging/InkRuns.h"
#include "platform/FontRegistry.h"
#include "platform/TextRenderer.h"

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

// The character drawn with one font file, loaded privately so that it wins over any installed
// font of the same name: a test that searches a copy of a file must draw with that file, not
// with whichever release of the family the machine happens to have installed.
inline Bitmap drawnCharacterFromFile(const std::string& fontFile, char32_t character,
                                     double points = 48) {
    FontRegistry registry;
    registry.add(fontFile);
    return drawnCharacter(registry, registry.familyNameOfFile(fontFile), character, points);
}

} // namespace glyphscope::testing
