#pragma once

// The descriptive fields of a database record, asked of the font registry for a face name
// (the first face enumerated under it).

#include <string>

namespace glyphscope {

class FontRegistry;

// Type code of the first face drawn under fontname (a loaded file's own faces shadow installed
// ones) with a known type: 1 Type 1, 2 raster, 3 TrueType, 4 PostScript-flavoured OpenType,
// 5 TrueType-flavoured OpenType; 0 when none is found.
// (databaseFontType gives ".TTC" files their 7.)
int GetFontTypeForDatabase(const FontRegistry& registry, const std::string& fontname);

// The type code a record gets for the font file at path whose face is fontname: 7 for a
// ".TTC" file, whatever its faces report; otherwise GetFontTypeForDatabase.
inline constexpr int kCollectionTypeCode = 7;
int databaseFontType(const FontRegistry& registry, const std::string& path,
                     const std::string& fontname);

// Weight text of the first enumerated face: "0" for weight 0 or no face, "100".."900" for
// exact hundreds, "50" for anything else.
std::string GetWeightForDatabase(const FontRegistry& registry, const std::string& fontname);

struct FamilyAndStyle {
    std::string family; // "Dontcare", "Roman", "Swiss", "Modern", "Script", "Decorative"
    std::string style;  // "Regular", "Bold", "Italic", "Bold Italic"
};
// Family class and style of the first enumerated face; "Dontcare" and "Regular" when none.
FamilyAndStyle EnumFamilyStyleProc(const FontRegistry& registry, const std::string& fontname);

} // namespace glyphscope
