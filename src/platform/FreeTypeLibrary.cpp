/*
 * Starts one FreeType library for its owner, raising an Unsupported error when FreeType cannot
 * start, and releases it on destruction.
 */
#include "platform/FreeTypeLibrary.h"

#include "platform/Error.h"

namespace glyphscope {

FreeTypeLibrary::FreeTypeLibrary() {
    if (FT_Init_FreeType(&library_) != 0)
        throw Error(ErrorKind::Unsupported, "The font rasteriser could not be started.");
}

FreeTypeLibrary::~FreeTypeLibrary() {
    FT_Done_FreeType(library_);
}

} // namespace glyphscope
