#pragma once

// A text set in a face beside the picture of a word, for the eye: the face sets the text as the
// word measure sets it (platform/WordSetter: its own advances and kerning) at the ink height of
// the picture, both are laid on one canvas from the top left of their ink, and every pixel of
// the canvas tells whose ink it holds.

#include "engine/imaging/Bitmap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphscope {

class FontRegistry;

enum class InkOverlap : std::uint8_t { Paper, Shared, PictureOnly, FaceOnly };

struct WordComparison {
    Bitmap picture;                  // the word's ink box, black on white
    Bitmap candidate;                // the text set in the face over that box, black on white
    std::vector<InkOverlap> overlap; // the box's pixels row by row
    // The face has no glyph of its own for a character of the text, or the picture no ink.
    bool empty() const { return overlap.empty(); }
    InkOverlap at(int x, int y) const {
        return overlap[std::size_t(y) * std::size_t(picture.width()) + std::size_t(x)];
    }
};

// Ink is a pixel darker than mid grey. The face is looked up in registry as a search looks it up
// (load a font file there first to compare one file's face).
WordComparison compareWord(FontRegistry& registry, const Bitmap& word, std::u32string_view text,
                           const std::string& faceName, bool bold = false, bool italic = false);

} // namespace glyphscope
