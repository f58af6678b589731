/*
 * Works out the facts the system would enumerate for an open FreeType face. readFaceFacts chooses
 * a reader by FreeType's format name: sfnt faces (TrueType, CFF) read the name table and the OS/2
 * table, Type 1 faces their FontInfo dictionary, and Windows raster faces their FNT header. Names
 * still blank afterwards are filled from FreeType's own. A PFM file, when given, overrides family
 * name, weight, bold, italic, charset and family class. The descent at the enumeration height and
 * the face number come last.
 */
#include "platform/FaceFactsReader.h"

#include "platform/FaceMetrics.h"
#include "platform/FaceNames.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include FT_FONT_FORMATS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_TYPE1_TABLES_H
#include FT_WINFONTS_H

namespace glyphscope {
namespace {

// These are GDI charset numbers, the same values charsetsOfCodePages produces for bits 0 and 31.
constexpr int kAnsiCharset = 0;
constexpr int kSymbolCharset = 2;
constexpr int kBoldWeight = 700;

enum class FontFormat { Unknown, TrueType, Cff, Type1, WindowsRaster };

// The format name must match exactly. No name, or any other name, gives Unknown, which
// readFaceFacts still reads as sfnt when FT_IS_SFNT holds.
FontFormat formatOf(FT_Face face) {
    const char* name = FT_Get_Font_Format(face);
    if (!name)
        return FontFormat::Unknown;
    const std::string_view format(name);
    if (format == "TrueType")
        return FontFormat::TrueType;
    if (format == "CFF")
        return FontFormat::Cff;
    if (format == "Type 1")
        return FontFormat::Type1;
    if (format == "Windows FNT")
        return FontFormat::WindowsRaster;
    return FontFormat::Unknown;
}

bool hasTable(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    // A null buffer asks FreeType only for the table's length. A table that is present but zero
    // bytes long counts as absent.
    return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 && length > 0;
}

bool hasWindowsSymbolCmap(FT_Face face) {
    // Platform 3 with encoding 0 is the Windows symbol character map.
    for (int i = 0; i < face->num_charmaps; ++i)
        if (face->charmaps[i]->platform_id == 3 && face->charmaps[i]->encoding_id == 0)
            return true;
    return false;
}

bool hasUnicodeCmap(FT_Face face) {
    for (int i = 0; i < face->num_charmaps; ++i)
        if (face->charmaps[i]->encoding == FT_ENCODING_UNICODE)
            return true;
    return false;
}

FamilyClass familyOfPitchAndFamily(int pitchAndFamily) {
    // The family sits in the high nibble, and the pitch bits are dropped. For example, 0x22 >> 4 =
    // 2 gives Swiss. A nibble of 0 or above 5 gives Dontcare.
    switch (pitchAndFamily >> 4) {
    case 1:
        return FamilyClass::Roman;
    case 2:
        return FamilyClass::Swiss;
    case 3:
        return FamilyClass::Modern;
    case 4:
        return FamilyClass::Script;
    case 5:
        return FamilyClass::Decorative;
    default:
        return FamilyClass::Dontcare;
    }
}

// PANOSE digits: 0 family kind, 1 serif style, 3 proportion.
FamilyClass familyOfPanose(const FT_Byte* panose) {
    // For example, PANOSE {2, 11, ...}: digit 0 is neither 3, 4 nor 5, so the serif digit decides,
    // and 11 gives Swiss.
    switch (panose[0]) {
    case 3:
        return FamilyClass::Script;
    case 4: // decorative
    case 5: // pictorial
        return FamilyClass::Decorative;
    default:
        break;
    }
    // Serif digits 11 to 15 give Swiss and 2 to 10 give Roman. Digits 0, 1 and anything above 15
    // leave Dontcare.
    if (panose[1] >= 11 && panose[1] <= 15)
        return FamilyClass::Swiss;
    if (panose[1] >= 2 && panose[1] <= 10)
        return FamilyClass::Roman;
    return FamilyClass::Dontcare;
}

bool containsWord(std::string_view text, std::string_view word) {
    // This is a case-blind substring search, not a whole-word match, so "SemiLight" contains
    // "Light".
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

// The numeric weight of a Type 1 FontInfo weight name ("Bold", "Light", ...).
int weightOfName(std::string_view name) {
    struct Entry {
        std::string_view word;
        int weight;
    };
    // Longer words first, so that "ExtraBold" is not taken for "Bold".
    static constexpr std::array<Entry, 14> kWeights = {{{"ExtraLight", 200},
                                                        {"UltraLight", 200},
                                                        {"SemiBold", 600},
                                                        {"DemiBold", 600},
                                                        {"ExtraBold", 800},
                                                        {"UltraBold", 800},
                                                        {"Thin", 100},
                                                        {"Light", 300},
                                                        {"Medium", 500},
                                                        {"Demi", 600},
                                                        {"Bold", 700},
                                                        {"Heavy", 900},
                                                        {"Black", 900},
                                                        {"Book", 400}}};
    // The first table entry found in the name wins. For example, "ExtraBold" meets its own entry
    // (800) before "Bold". A name matching nothing, such as "Regular", gets 400.
    for (const Entry& entry : kWeights)
        if (containsWord(name, entry.word))
            return entry.weight;
    return 400;
}

void readSfntFacts(FT_Face face, FaceFacts& facts) {
    facts.familyName = sfntName(face, NameId::Family);
    facts.fullName = sfntName(face, NameId::FullName);
    facts.styleName = sfntName(face, NameId::Style);
    facts.version = sfntName(face, NameId::Version);
    facts.typographicFamily = sfntName(face, NameId::TypographicFamily);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType sets the OS/2 version to 0xFFFF when the face has no OS/2 table. In that case the
    // style comes from FreeType's flags below.
    if (os2 && os2->version != 0xFFFF) {
        facts.weight = os2->usWeightClass;
        // In fsSelection, bit 0 is italic and bit 5 is bold.
        facts.italic = (os2->fsSelection & 0x01) != 0;
        facts.bold = (os2->fsSelection & 0x20) != 0;
        // A face counts as Modern when FreeType calls it fixed-width, or when PANOSE says Latin
        // text (2) with proportion 9. Otherwise the PANOSE digits decide.
        facts.familyClass = FT_IS_FIXED_WIDTH(face) || (os2->panose[0] == 2 && os2->panose[3] == 9)
                                ? FamilyClass::Modern
                                : familyOfPanose(os2->panose);
        // ulCodePageRange1 is read only from version 1 on. A version 0 table leaves charsets
        // empty, and readFaceFacts later gives ANSI.
        if (os2->version >= 1)
            facts.charsets = charsetsOfCodePages(os2->ulCodePageRange1);
    } else {
        // Without an OS/2 table, weight is 700 or 400 from the bold flag alone. The family class
        // changes only for fixed-width faces.
        facts.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        facts.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        facts.weight = facts.bold ? kBoldWeight : 400;
        if (FT_IS_FIXED_WIDTH(face))
            facts.familyClass = FamilyClass::Modern;
    }
    // A Windows symbol map adds the Symbol charset even when no code page named it. The find check
    // keeps it from appearing twice when bit 31 already added 2.
    if (hasWindowsSymbolCmap(face) && std::find(facts.charsets.begin(), facts.charsets.end(),
                                                kSymbolCharset) == facts.charsets.end())
        facts.charsets.push_back(kSymbolCharset);
}

void readType1Facts(FT_Face face, FaceFacts& facts) {
    PS_FontInfoRec info;
    const bool hasInfo = FT_Get_PS_Font_Info(face, &info) == 0;
    // The FontInfo family name is preferred, then FreeType's, then an empty string.
    facts.familyName = hasInfo && info.family_name ? info.family_name
                                                   : (face->family_name ? face->family_name : "");
    facts.styleName = face->style_name ? face->style_name : "";
    facts.version = hasInfo && info.version ? info.version : "";
    // An empty full name falls back to family plus style. For example, "Foo" and "Bold" give "Foo
    // Bold", and "Foo" with no style gives "Foo".
    facts.fullName =
        hasInfo && info.full_name && *info.full_name
            ? std::string(info.full_name)
            : facts.familyName + (facts.styleName.empty() ? "" : " " + facts.styleName);
    facts.weight = hasInfo && info.weight ? weightOfName(info.weight) : 400;
    facts.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    // With FontInfo present, any nonzero italic angle counts as italic, whatever FreeType's style
    // flag says.
    facts.italic =
        hasInfo ? info.italic_angle != 0 : (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    if (FT_IS_FIXED_WIDTH(face))
        facts.familyClass = FamilyClass::Modern;
    // A Type 1 face gets exactly one charset: ANSI when it has a Unicode map, else Symbol.
    facts.charsets = {hasUnicodeCmap(face) ? kAnsiCharset : kSymbolCharset};
}

void readRasterFacts(FT_Face face, FaceFacts& facts) {
    facts.familyName = face->family_name ? face->family_name : "";
    facts.fullName = facts.familyName;
    facts.styleName = face->style_name ? face->style_name : "";
    FT_WinFNT_HeaderRec header;
    // Without an FNT header only the names are set, and weight, style, class and charsets keep
    // their defaults.
    if (FT_Get_WinFNT_Header(face, &header) != 0)
        return;
    facts.weight = header.weight;
    // Bold is decided by the weight, at 700 or above.
    facts.bold = header.weight >= kBoldWeight;
    facts.italic = header.italic != 0;
    facts.familyClass = familyOfPitchAndFamily(header.pitch_and_family);
    facts.charsets = {header.charset};
}

// The descent of the face at the height it is enumerated with.
int enumeratedDescent(FT_Face face) {
    FT_WinFNT_HeaderRec header;
    // A raster face takes its descent straight from the header, as pixel height minus ascent.
    if (FT_Get_WinFNT_Header(face, &header) == 0)
        return header.pixel_height - header.ascent;
    const auto [ascent, descent] = designCell(face);
    // A cell of zero or less gives 0 and avoids dividing by zero.
    if (ascent + descent <= 0)
        return 0;
    constexpr long kEnumeratedCellHeight = 16;
    // The design descent is scaled to a 16-pixel cell and rounded to nearest. For example, ascent
    // 1800 and descent 200 give (3200 + 1000) / 2000 = 2.
    return int((descent * kEnumeratedCellHeight + (ascent + descent) / 2) / (ascent + descent));
}

} // namespace

std::vector<int> charsetsOfCodePages(unsigned long codePageRange1) {
    struct Entry {
        int bit;
        int charset;
    };
    static constexpr std::array<Entry, 17> kCodePages = {{{0, 0},
                                                          {1, 238},
                                                          {2, 204},
                                                          {3, 161},
                                                          {4, 162},
                                                          {5, 177},
                                                          {6, 178},
                                                          {7, 186},
                                                          {8, 163},
                                                          {16, 222},
                                                          {17, 128},
                                                          {18, 134},
                                                          {19, 129},
                                                          {20, 136},
                                                          {21, 130},
                                                          {29, 77},
                                                          {31, 2}}};
    std::vector<int> charsets;
    // Each table bit is tested in order, and bits not in the table are ignored. For example,
    // 0x80000001 gives {0, 2}.
    for (const Entry& entry : kCodePages)
        if (codePageRange1 & (1UL << entry.bit))
            charsets.push_back(entry.charset);
    return charsets;
}

FaceFacts readFaceFacts(FT_Face face, const PfmMetrics* metrics) {
    FaceFacts facts;
    const FontFormat format = formatOf(face);
    switch (format) {
    case FontFormat::TrueType:
        // TrueType gives type code 5 with a DSIG table and 3 without. CFF gives 4, Type 1 gives 1
        // and raster gives 2. Unknown keeps the code FaceFacts starts with.
        facts.typeCode = hasTable(face, TTAG_DSIG) ? 5 : 3;
        readSfntFacts(face, facts);
        break;
    case FontFormat::Cff:
        facts.typeCode = 4;
        readSfntFacts(face, facts);
        break;
    case FontFormat::Type1:
        facts.typeCode = 1;
        readType1Facts(face, facts);
        break;
    case FontFormat::WindowsRaster:
        facts.typeCode = 2;
        readRasterFacts(face, facts);
        break;
    case FontFormat::Unknown:
        if (FT_IS_SFNT(face))
            readSfntFacts(face, facts);
        break;
    }
    // These fallbacks run after every reader, so a face whose reader found nothing still gets
    // FreeType's names.
    if (facts.familyName.empty() && face->family_name)
        facts.familyName = face->family_name;
    if (facts.fullName.empty())
        facts.fullName = facts.familyName;
    if (facts.styleName.empty() && face->style_name)
        facts.styleName = face->style_name;
    // The PFM face name replaces the family only when it is non-empty. Weight, style, charset and
    // class are replaced unconditionally.
    if (metrics) {
        if (!metrics->faceName.empty())
            facts.familyName = metrics->faceName;
        facts.weight = metrics->weight;
        facts.bold = metrics->weight >= kBoldWeight;
        facts.italic = metrics->italic;
        facts.charsets = {metrics->charset};
        facts.familyClass = familyOfPitchAndFamily(metrics->pitchAndFamily);
    }
    // The list always ends up with at least one charset, ANSI by default.
    if (facts.charsets.empty())
        facts.charsets.push_back(kAnsiCharset);
    // The typographic family falls back to the family name, which may have come from the PFM.
    if (facts.typographicFamily.empty())
        facts.typographicFamily = facts.familyName;
    facts.descent = enumeratedDescent(face);
    // Only the low 16 bits, the face's number within its file, are kept.
    facts.faceIndex = face->face_index & 0xFFFF; // the upper bits name a variable instance
    return facts;
}

int rasterPointSize(FT_Face face) {
    FT_WinFNT_HeaderRec header;
    // Only faces with an FNT header have a nominal point size. Every other face gives 0.
    return FT_Get_WinFNT_Header(face, &header) == 0 ? header.nominal_point_size : 0;
}

} // namespace glyphscope
