#pragma once

// A text set in a face as a typesetter sets it: HarfBuzz shapes it with the face's own advances,
// kerning and glyph positioning, and the glyphs are drawn at their shaped places into one grey
// picture. What a word looks like in a face depends on its spacing as much as on its letters.

#include "platform/TextRenderer.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace glyphscope {

class FontRegistry;

// Faces are resolved and glyphs drawn as TextRenderer does (the same face for a logical font,
// the same simulations); one setter per thread.
class WordSetter {
public:
    explicit WordSetter(FontRegistry& registry);
    ~WordSetter();
    WordSetter(const WordSetter&) = delete;
    WordSetter& operator=(const WordSetter&) = delete;

    // The picture is cut to this many columns and rows, and glyphs are drawn only while the
    // drawings held come to no more than a picture of that size: a face that asks for huge
    // advances or glyphs loses the ink beyond, not memory.
    static constexpr int kMaxWidth = 8192;
    static constexpr int kMaxRows = 2048;

    // The text set in the font: the box of its glyphs' drawings as coverage 0 (paper) to 255
    // (full ink), row by row; empty when the face has no glyph of its own for one of the
    // characters or nothing is drawn. Valid until the setter is next used.
    GlyphCoverage set(const LogicalFont& font, std::u32string_view text);

private:
    struct Shaper;
    TextRenderer text_;
    std::unique_ptr<Shaper> shaper_;
    std::vector<std::uint8_t> picture_;
};

} // namespace glyphscope
