#pragma once

// Image file decoders: PNG and JPEG through libpng and libjpeg, plain 24-bit BMP directly; other
// BMP, GIF and ICO through Qt's image readers, Windows metafiles through libwmf and enhanced
// metafiles through libemf2svg (both drawn at the picture's own size) in a module loaded when
// the first such file is opened (DecoderModule.h). The results are plain pixels; nothing here
// exposes a Qt or decoder type.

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

// The largest picture opened: 16384 x 16384 pixels. A file of a few bytes can describe a far
// larger picture (a raster header, a metafile's frame), and drawing it would exhaust memory.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr long long kMaxPicturePixels = 1LL * kMaxPictureSide * kMaxPictureSide;

// The reason a picture of width x height is refused: its size and the limit.
inline std::string pictureTooLargeReason(long long width, long long height) {
    return "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; pictures up to " + std::to_string(kMaxPictureSide) + " x " +
           std::to_string(kMaxPictureSide) + " pixels can be opened";
}

enum class RasterFormat { Bmp, Jpeg, Png, Gif, Ico };

// Decodes the first picture of a BMP, JPEG, PNG, GIF or ICO file with that format's decoder.
// Throws Error (Decode) with the decoder's reason when the file cannot be read, and with
// pictureTooLargeReason when it has more than kMaxPicturePixels.
DecodedImage decodeRasterImage(const std::string& path, RasterFormat format);

// Draws a Windows metafile (WMF, placeable or not) at its own size at 96 pixels per inch, or
// scaled down to 4096 pixels on its longer side.
// Throws Error (Decode) when the file is not a metafile the decoder understands or its size
// is over kMaxPicturePixels.
DecodedImage decodeWindowsMetafile(const std::string& path);

// Draws an enhanced metafile (EMF) at the size of its frame at 96 pixels per inch, or scaled
// down to 4096 pixels on its longer side.
// Throws Error (Decode) when the file is not a metafile the decoder understands or its size
// is over kMaxPicturePixels.
DecodedImage decodeEnhancedMetafile(const std::string& path);

} // namespace glyphscope
