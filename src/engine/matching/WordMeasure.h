#pragma once

// The word measure: how much a text set in a face looks like the picture of the whole word. The
// face sets the text with its own advances and kerning (platform/WordSetter) and the set word is
// compared with the word's ink by the refined measure's likeness; since the word's grid keeps
// the word's proportions, the likeness's aspect penalty carries the spacing of the letters.

#include "engine/matching/RefinedMeasure.h"
#include "platform/WordSetter.h"

#include <string>
#include <string_view>

namespace glyphscope {

// The em the refined stage sets a word at: a few times the refined grid's height, so that area
// averaging gives true grey edges.
inline constexpr int kWordEmPixels = 120;

class WordMeasure {
public:
    explicit WordMeasure(FontRegistry& registry);

    // 0..100; 0 when the face has no glyph of its own for a character of text or draws no ink.
    double score(const PreparedSample& word, std::u32string_view text, const std::string& faceName,
                 bool bold, bool italic, int emPixels = kWordEmPixels);

private:
    WordSetter setter_;
};

} // namespace glyphscope
