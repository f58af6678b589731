#pragma once

// Texts from outside (face names, file paths) written into the command line's output rows so
// that a reader can get every byte back: a path may hold tabs, line breaks and bytes that are
// not UTF-8, and a printed path must still name the real file.

#include <string>

namespace glyphscope::cli {

// A JSON string literal of text, quotes included. Valid UTF-8 is kept as it is; each byte that
// is not part of a valid UTF-8 character becomes the escape \udcXX of a lone low surrogate (the
// byte 0xXX), the "surrogate escape" that Python's os.fsencode and similar readers turn back
// into the byte.
std::string jsonString(const std::string& text);

// text as one cell of a tab-separated row: a backslash becomes \\, a tab \t, a carriage return
// \r and a line feed \n, so a name can neither split its row nor shift its columns, and reading
// the four escapes back gives the exact bytes.
std::string tsvCell(const std::string& text);

// What --help and the manual page say of the two forms.
inline constexpr const char* kOutputEscapesHelp =
    "in TSV a backslash, tab, carriage return and line feed in a name or path are written \\\\, "
    "\\t, \\r and \\n; in JSON bytes that are not UTF-8 are written \\udcXX (XX: the byte)";

} // namespace glyphscope::cli
