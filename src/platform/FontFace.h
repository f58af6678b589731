#pragma once

#include <cstdint>
#include <ft2build.h>
#include <memory>
#include <string>
#include FT_FREETYPE_H
#include FT_SYSTEM_H

namespace glyphscope {

// One open FreeType face and the size it is set to.
class FontFace {
public:
    // Opens face index of the font file; nullptr when FreeType cannot open it. The file is
    // read through positioned reads, small ones served from a few blocks kept, rather than
    // mapped into memory: mapping and unmapping a file for every candidate font stalls every
    // other thread of the process.
    static std::unique_ptr<FontFace> open(FT_Library library, const std::string& path, long index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FT_Face get() const { return face_; }
    // Distinguishes this face from every other one opened in the process, also from a later
    // face that happens to get the same address.
    std::uint64_t serial() const { return serial_; }

    // Sets a scalable face to ppem pixels per em; false on failure. Setting the size it has
    // already costs nothing.
    bool usePixelSize(int ppem);
    // Selects the bitmap strike at index of a face with fixed sizes.
    bool useStrike(int index);

    struct File; // the open file FreeType reads

private:
    FontFace(FT_Face face, std::unique_ptr<File> file, std::uint64_t serial);

    FT_Face face_;
    std::unique_ptr<File> file_; // FreeType closes it with the face

    std::uint64_t serial_;
    // The size set: ppem > 0, -(strike + 1) for a strike, 0 for none. A face keeps one size
    // object: a TrueType font runs its font program once per size object and only its
    // (shorter) control value program when the size changes.
    int activeKey_ = 0;
};

} // namespace glyphscope
