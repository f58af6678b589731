#pragma once

// Image file decoders: raster formats through Qt's image readers, Windows metafiles through
// libwmf and enhanced metafiles through libemf2svg, both drawn at the picture's own size.
// The results are plain pixels; nothing here exposes a Qt or decoder type.

#include <cstdint>
#include <string>
#include <vector>

namespace glyphscope {

// A decoded picture: width x height pixels, top-down rows, each 0xAARRGGBB with straight
// (not premultiplied) alpha. Transparent parts of a picture have alpha 0.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

enum class RasterFormat { Bmp, Jpeg, Png, Gif, Ico };

// Decodes the first picture of a BMP, JPEG, PNG, GIF or ICO file with that format's decoder.
// Throws Error (Decode) with the decoder's reason when the file cannot be read.
DecodedImage decodeRasterImage(const std::string& path, RasterFormat format);

// Draws a Windows metafile (WMF, placeable or not) at its own size at 96 pixels per inch.
// Throws Error (Decode) when the file is not a metafile the decoder understands.
DecodedImage decodeWindowsMetafile(const std::string& path);

// Draws an enhanced metafile (EMF) at the size of its frame at 96 pixels per inch.
// Throws Error (Decode) when the file is not a metafile the decoder understands.
DecodedImage decodeEnhancedMetafile(const std::string& path);

} // namespace glyphscope
