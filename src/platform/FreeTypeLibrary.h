#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace glyphscope {

// Owns one FreeType library instance. FreeType objects are not thread-safe, so every registry
// (one per rendering thread) has its own library and its faces belong to it.
class FreeTypeLibrary {
public:
    FreeTypeLibrary();
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    FT_Library get() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

} // namespace glyphscope
