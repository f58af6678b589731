#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace glyphscope {

// One open FreeType face. It keeps a few sizes alive, so that switching between the sizes a
// caller alternates between (a measuring size and a drawing size, say) does not run the
// hinting set-up of the font again each time.
class FontFace {
public:
    // Opens face index of the font file; nullptr when FreeType cannot open it.
    static std::unique_ptr<FontFace> open(FT_Library library, const std::string& path,
                                          long index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FT_Face get() const { return face_; }
    // Distinguishes this face from every other one opened in the process, also from a later
    // face that happens to get the same address.
    std::uint64_t serial() const { return serial_; }

    // Makes ppem (pixels per em) the active size of a scalable face; false on failure.
    bool usePixelSize(int ppem);
    // Makes the bitmap strike at index the active size of a face with fixed sizes.
    bool useStrike(int index);

private:
    FontFace(FT_Face face, std::uint64_t serial) : face_(face), serial_(serial) {}

    struct CachedSize {
        int key;
        FT_Size size;
    };

    bool activate(int key, bool strike, int value);

    FT_Face face_;
    std::uint64_t serial_;
    int activeKey_ = 0; // 0: nothing set; ppem > 0; -(strike + 1) for strikes
    std::vector<CachedSize> sizes_;
};

} // namespace glyphscope
