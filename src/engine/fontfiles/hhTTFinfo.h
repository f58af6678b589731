#pragma once

// Reads the naming table of a TrueType or OpenType file straight from the file, without
// loading the font: copyright, family, full name, version and the other texts of name IDs
// 0..14, as the English Windows records hold them.

#include <cstdint>
#include <string>

namespace glyphscope {

// What one GetTTFinfo call found. The 8-bit texts hold, for each UTF-16 code unit of the
// string, the bytes the reader keeps (see GetTTFinfo), each kept byte stored as the UTF-8 of
// the character with that value.
struct tTTFList {
    std::string Copyright;        // name ID 0
    std::string Family;           // name ID 1
    std::string SubFamily;        // name ID 2
    std::string Identifier;       // name ID 3, the unique font identifier
    std::string FontName;         // name ID 4, the full name
    std::string Version;          // name ID 5
    std::string PSname;           // name ID 6, the PostScript name
    std::string Trademark;        // name ID 7
    std::string Company;          // name ID 8, the manufacturer
    std::string Designer;         // name ID 9
    std::string Description;      // name ID 10
    std::string VendorURL;        // name ID 11
    std::string DesignerURL;      // name ID 12
    std::string LicenseDesc;      // name ID 13
    std::string LicenseURL;       // name ID 14
    std::uint16_t PlatformID = 0; // of the last accepted name-ID-4 record
    std::uint16_t EncodingID = 0;
    std::uint16_t LanguageID = 0;
    std::string FilePath;   // the file name as given
    std::string FileCalled; // the file name without folder
    std::int32_t FileSize = 0;
    double FileDated = 0;             // never filled by the reader
    std::uint16_t FileAttribs = 0;    // the bits of platform/FileSystem.h
    std::int32_t Track = 0;           // how far the last call got
    std::uint16_t FontNameSize = 0;   // characters of the accepted name-ID-4 string
    std::uint16_t FontFamilysize = 0; // characters of the accepted name-ID-1 string
};
using TTFListPtr = tTTFList*;

class ThhTTFinfo {
public:
    ThhTTFinfo() : fVersion("3.00.0") {}

    const std::string& Version() const { return fVersion; }

    // Fills *TTFPtr from the naming table of the file fname. ErrorNum reports the outcome:
    // 0 success, 65535 no record supplied, 100 a read ran past the end of the file, any other
    // value the system's error code (errno) of opening or reading the file. Track tells how
    // far the call got: 1 opened, 2 record initialised, 3 naming table header read,
    // platform x 100 + record index for each accepted name record.
    // Throws Error (Io) when an accepted name string lies beyond the end of the file.
    void GetTTFinfo(const std::string& fname, TTFListPtr TTFPtr, std::uint16_t& ErrorNum);

private:
    std::string fVersion;
};

} // namespace glyphscope
