#pragma once

#include <ft2build.h>
#include <string>
#include FT_FREETYPE_H

namespace glyphscope {

// Name IDs of the sfnt naming table that the font layer reads.
enum class NameId : unsigned {
    Family = 1,
    Style = 2,
    FullName = 4,
    Version = 5,
    TypographicFamily = 16
};

// The UTF-8 text of a name of an sfnt face, chosen like the system does: the Windows English
// (United States) record, else any Windows English record, else any Windows record, else a
// Unicode-platform record, else a Macintosh Roman record. Empty records are passed over.
// Empty when the face has no such name (or no naming table).
std::string sfntName(FT_Face face, NameId id);

// Text of a Windows 8-bit (code page 1252) string as UTF-8.
std::string windowsAnsiToUtf8(const char* text, std::size_t length);

} // namespace glyphscope
