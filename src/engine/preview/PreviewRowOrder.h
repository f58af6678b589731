#pragma once

// The order "View filtered fonts" shows the match list in: the fonts that can draw the sample
// text first. A face without the text's characters draws only its missing-glyph boxes (or
// nothing), however well it scored; listed among the others, such faces filled the first cells.

#include <cstddef>
#include <string>
#include <vector>

namespace glyphscope {

class JobControl;

// The rows' order: first those whose font draws every character of text (UTF-8) with a glyph of
// its own, as the row's cell would draw it, then the others; each group keeps the order given.
// Blanks and control characters are not asked for, and a row whose file is missing or cannot
// be read draws nothing. rows: font files, or installed face names when systemSource. Every
// file is opened once, so this runs beside the window; it throws OperationAborted when control
// asks it to stop.
std::vector<std::size_t> rowsThatDrawTheTextFirst(const std::vector<std::string>& rows,
                                                  bool systemSource, const std::string& text,
                                                  JobControl& control);

} // namespace glyphscope
