#pragma once

#include "platform/ImageDecoder.h"

#include <string>

namespace glyphscope {

// Decodes a PNG file with libpng into the pixels Qt's PNG reader gives for it: palette and grey
// pictures through their colour tables, 16-bit samples rounded to 8 bits, tRNS as alpha.
// Throws Error (Decode) when the file cannot be read or is over kMaxPicturePixels.
DecodedImage decodePng(const std::string& path);

} // namespace glyphscope
