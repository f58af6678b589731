#pragma once

// Only for the decoder module's sources: the decoders behind its entry point.

#include "platform/ImageDecoder.h"

#include <string>

namespace glyphscope {

// Decodes the first picture of the file with Qt's reader of `format` ("bmp", "gif", "ico").
DecodedImage readWithQtImageReader(const std::string& path, const char* format);

// Draws a Windows metafile; see decodeWindowsMetafile.
DecodedImage drawWindowsMetafile(const std::string& path);

// Draws an enhanced metafile; see decodeEnhancedMetafile.
DecodedImage drawEnhancedMetafile(const std::string& path);

} // namespace glyphscope
