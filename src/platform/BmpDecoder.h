#pragma once

#include "platform/ImageDecoder.h"

#include <optional>
#include <string>

namespace glyphscope {

// Decodes a plain BMP (a 40-, 108- or 124-byte info header, 24 bits a pixel, uncompressed,
// bottom-up or top-down, its rows all there): the kind the program writes itself for cropped
// characters, which the window reads back as samples. Gives nothing for any other BMP, which
// Qt's reader in the decoder module takes; the pixels are the ones it gives. Throws Error
// (Decode) when the file is not a regular file or cannot be opened, when the picture is over
// kMaxPicturePixels or its rows are cut short.
std::optional<DecodedImage> decodePlainBmp(const std::string& path);

} // namespace glyphscope
