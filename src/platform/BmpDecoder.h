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

// Refuses a BMP whose header describes more pixels than the file can hold, before any decoder
// sets memory aside for them: a file of a few bytes may claim a picture of a gigabyte. An
// uncompressed picture needs every row in the file; a run-length coded one at least a byte for
// every kMaxRunLengthPixelsPerByte pixels. Throws Error (Decode); headers it does not know are
// left to the decoder.
void refuseBmpLargerThanItsFile(const std::string& path);

// What two bytes of run-length code can cover at the most: a run of 255 pixels.
inline constexpr long long kMaxRunLengthPixelsPerByte = 128;

} // namespace glyphscope
