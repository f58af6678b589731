/*
 * Decodes sfnt name-table strings to UTF-8 and picks the best record for a name id. sfntName ranks
 * each record by platform and language and decodes it as Mac Roman or UTF-16BE. It keeps the best
 * record whose text is non-empty and stops early at a US English Windows record. windowsAnsiToUtf8
 * converts code page 1252 bytes for callers elsewhere.
 */
#include "platform/FaceNames.h"

#include "platform/Utf8Text.h"

#include <array>
#include <cstdint>

#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

namespace glyphscope {
namespace {

std::string utf16BeToUtf8(const FT_Byte* bytes, FT_UInt length) {
    std::string out;
    // A trailing odd byte is dropped, since the loop needs two bytes per unit.
    for (FT_UInt i = 0; i + 1 < length; i += 2) {
        char32_t unit = char32_t(bytes[i] << 8 | bytes[i + 1]);
        // A high surrogate followed by a low one forms one code point. For example, D83D DE00
        // gives 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired surrogate is passed on as it
        // stands.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < length) {
            const char32_t low = char32_t(bytes[i + 2] << 8 | bytes[i + 3]);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // A zero unit ends the text early.
        if (unit == 0)
            break;
        appendUtf8(out, unit);
    }
    return out;
}

// Upper half of the Mac OS Roman code page.
constexpr std::array<char16_t, 128> kMacRoman = {
    0xC4,   0xC5,   0xC7,   0xC9,   0xD1,   0xD6,  0xDC,   0xE1,   0xE0,   0xE2,   0xE4,   0xE3,
    0xE5,   0xE7,   0xE9,   0xE8,   0xEA,   0xEB,  0xED,   0xEC,   0xEE,   0xEF,   0xF1,   0xF3,
    0xF2,   0xF4,   0xF6,   0xF5,   0xFA,   0xF9,  0xFB,   0xFC,   0x2020, 0xB0,   0xA2,   0xA3,
    0xA7,   0x2022, 0xB6,   0xDF,   0xAE,   0xA9,  0x2122, 0xB4,   0xA8,   0x2260, 0xC6,   0xD8,
    0x221E, 0xB1,   0x2264, 0x2265, 0xA5,   0xB5,  0x2202, 0x2211, 0x220F, 0x3C0,  0x222B, 0xAA,
    0xBA,   0x3A9,  0xE6,   0xF8,   0xBF,   0xA1,  0xAC,   0x221A, 0x192,  0x2248, 0x2206, 0xAB,
    0xBB,   0x2026, 0xA0,   0xC0,   0xC3,   0xD5,  0x152,  0x153,  0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0xF7,   0x25CA, 0xFF,   0x178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0xB7,   0x201A, 0x201E, 0x2030, 0xC2,  0xCA,   0xC1,   0xCB,   0xC8,   0xCD,   0xCE,
    0xCF,   0xCC,   0xD3,   0xD4,   0xF8FF, 0xD2,  0xDA,   0xDB,   0xD9,   0x131,  0x2C6,  0x2DC,
    0xAF,   0x2D8,  0x2D9,  0x2DA,  0xB8,   0x2DD, 0x2DB,  0x2C7};

// The characters 0x80..0x9F of code page 1252 (0 where the code page leaves a hole).
constexpr std::array<char16_t, 32> kWindows1252 = {
    0x20AC, 0,      0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021, 0x2C6,  0x2030, 0x160,
    0x2039, 0x152,  0,      0x17D,  0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0,      0x17E,  0x178};

std::string macRomanToUtf8(const FT_Byte* bytes, FT_UInt length) {
    std::string out;
    // Decoding stops at the length or at the first zero byte. Bytes from 0x80 up go through the
    // table.
    for (FT_UInt i = 0; i < length && bytes[i] != 0; ++i)
        appendUtf8(out,
                   bytes[i] < 0x80 ? char32_t(bytes[i]) : char32_t(kMacRoman[bytes[i] - 0x80]));
    return out;
}

// Lower is better; -1 for records that cannot be decoded.
int preference(const FT_SfntName& record) {
    switch (record.platform_id) {
    case TT_PLATFORM_MICROSOFT:
        // Windows records rank 0 for US English (0x409), 1 for another English region (primary
        // language 0x09), and 2 otherwise. Apple Unicode ranks 3, Mac Roman 4, and anything else
        // is skipped.
        if (record.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES)
            return 0;
        return (record.language_id & 0x3FF) == 0x09 ? 1 : 2;
    case TT_PLATFORM_APPLE_UNICODE:
        return 3;
    case TT_PLATFORM_MACINTOSH:
        return record.encoding_id == TT_MAC_ID_ROMAN ? 4 : -1;
    default:
        return -1;
    }
}

} // namespace

std::string sfntName(FT_Face face, NameId id) {
    if (!FT_IS_SFNT(face))
        return {};
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    int bestRank = -1;
    std::string best;
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName record;
        if (FT_Get_Sfnt_Name(face, i, &record) != 0 || record.name_id != FT_UShort(id))
            continue;
        const int rank = preference(record);
        // A record must rank strictly better than the best so far, so of two records with equal
        // rank the first one kept wins.
        if (rank < 0 || (bestRank >= 0 && rank >= bestRank))
            continue;
        std::string text = record.platform_id == TT_PLATFORM_MACINTOSH
                               ? macRomanToUtf8(record.string, record.string_len)
                               : utf16BeToUtf8(record.string, record.string_len);
        // A record that decodes to nothing is passed over, leaving room for a lower-ranked record
        // to supply the name.
        if (text.empty())
            continue;
        best = std::move(text);
        bestRank = rank;
        if (rank == 0)
            break;
    }
    return best;
}

std::string windowsAnsiToUtf8(const char* text, std::size_t length) {
    std::string out;
    for (std::size_t i = 0; i < length && text[i] != 0; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes outside 0x80 to 0x9F are taken as the code point of the same value. Within that
        // range the table is used, and its holes become U+FFFD. Decoding stops at the first zero
        // byte.
        char32_t c = byte;
        if (byte >= 0x80 && byte < 0xA0)
            c = kWindows1252[byte - 0x80] ? kWindows1252[byte - 0x80] : 0xFFFD;
        appendUtf8(out, c);
    }
    return out;
}

} // namespace glyphscope
