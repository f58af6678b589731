#pragma once

#include "platform/ImageDecoder.h"

#include <string>

namespace glyphscope {

// Decodes a JPEG file (baseline or progressive; grey, colour or Adobe CMYK) with libjpeg into
// the pixels Qt's JPEG reader gives for it. Throws Error (Decode) when the file cannot be read,
// ends before its last row, or is over kMaxPicturePixels.
DecodedImage decodeJpeg(const std::string& path);

} // namespace glyphscope
