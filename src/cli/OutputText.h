#pragma once

// Texts from outside (face names, file paths) made safe for the command line's output rows.

#include <string>

namespace glyphscope::cli {

// A JSON string literal of text, quotes included; bytes that are not valid UTF-8 become U+FFFD,
// so the output is valid JSON for any file name.
std::string jsonString(const std::string& text);

// text as one cell of a tab-separated row: tabs, carriage returns and line feeds become blanks,
// so a name can neither split its row nor shift its columns.
std::string tsvCell(std::string text);

} // namespace glyphscope::cli
