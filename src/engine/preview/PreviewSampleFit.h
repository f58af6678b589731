#pragma once

// Where a preview cell draws its sample so that the letters lie inside the cell. A line is as
// tall as its face's ascent and descent say, and some faces say far more than their letters
// need: a maths face's baseline lies 2.4 em below the line's top, a symbol face's letters sit
// lower than a Latin face's. Drawn from the line's top, such a sample fell below a fixed row,
// or was cut at its bottom.

#include "platform/TextRenderer.h"

#include <string_view>

namespace glyphscope {

struct SampleFit {
    LogicalFont font;  // the font asked for, made smaller when the letters are taller than the area
    int lineTop = 0;   // where the line's top goes, from the area's top (negative: above it)
    TextExtent extent; // the line at that font
};

// The line is drawn from the area's top when its ink fits there, as every Latin face's does;
// else its ink is centred in the area, at a smaller size when it is taller than the area.
SampleFit fitSampleInArea(TextRenderer& renderer, const LogicalFont& font, std::u32string_view text,
                          int areaHeight);

} // namespace glyphscope
