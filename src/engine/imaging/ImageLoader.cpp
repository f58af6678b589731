#include "engine/imaging/ImageLoader.h"

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/ImageDecoder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace glyphscope {
namespace {

// Straight-alpha pixels drawn over white.
Bitmap onWhite(const DecodedImage& image) {
    Bitmap bitmap(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* in = image.argb.data() + std::size_t(y) * std::size_t(image.width);
        std::uint8_t* out = bitmap.row(y);
        for (int x = 0; x < image.width; ++x, out += 3) {
            const std::uint32_t pixel = in[x];
            const std::uint32_t alpha = pixel >> 24;
            // Most pictures are opaque, where the blend below gives the colour itself.
            if (alpha == 255) {
                out[0] = std::uint8_t(pixel), out[1] = std::uint8_t(pixel >> 8);
                out[2] = std::uint8_t(pixel >> 16);
                continue;
            }
            const std::uint32_t paper = (255 - alpha) * 255;
            out[0] = std::uint8_t(((pixel & 0xFF) * alpha + paper + 127) / 255);
            out[1] = std::uint8_t((((pixel >> 8) & 0xFF) * alpha + paper + 127) / 255);
            out[2] = std::uint8_t((((pixel >> 16) & 0xFF) * alpha + paper + 127) / 255);
        }
    }
    return bitmap;
}

// Paints the 3 x 3 square centred on each point of the line from (x0, y0) to (x1, y1).
void drawWideLine(Bitmap& bitmap, int x0, int y0, int x1, int y1, Colour colour) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        const int x = x0 + (steps ? (x1 - x0) * i / steps : 0);
        const int y = y0 + (steps ? (y1 - y0) * i / steps : 0);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                bitmap.setPixel(x + dx, y + dy, colour);
    }
}

bool isFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

} // namespace

Bitmap missingImagePlaceholder() {
    Bitmap bitmap(32, 32);
    drawWideLine(bitmap, 2, 2, 29, 29, kRed);
    drawWideLine(bitmap, 2, 29, 29, 2, kRed);
    return bitmap;
}

std::string imageExtension(const std::string& path) {
    auto upper = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        return text;
    };
    // Taking the last three characters alone would refuse ".jpeg" files, which are JPEGs.
    if (path.size() >= 5 && upper(path.substr(path.size() - 5)) == ".JPEG")
        return "JPG";
    return upper(path.substr(path.size() - std::min<std::size_t>(path.size(), 3)));
}

Bitmap LoadImageAsBitmap(const std::string& path) {
    if (!isFile(path))
        return missingImagePlaceholder();
    // The decoders open the path themselves; a FIFO would block them until a writer comes.
    if (!isRegularFile(path))
        throw Error(ErrorKind::Io, "Cannot open \"" + path + "\": not a regular file");
    const std::string extension = imageExtension(path);
    if (extension == "BMP")
        return onWhite(decodeRasterImage(path, RasterFormat::Bmp));
    if (extension == "JPG")
        return onWhite(decodeRasterImage(path, RasterFormat::Jpeg));
    if (extension == "PNG")
        return onWhite(decodeRasterImage(path, RasterFormat::Png));
    if (extension == "GIF")
        return onWhite(decodeRasterImage(path, RasterFormat::Gif));
    // An unreadable icon is an error like any other picture's: taken as an empty picture, it
    // was searched as "no ink" without a word of why.
    if (extension == "ICO")
        return onWhite(decodeRasterImage(path, RasterFormat::Ico));
    if (extension == "WMF")
        return onWhite(decodeWindowsMetafile(path));
    if (extension == "EMF")
        return onWhite(decodeEnhancedMetafile(path));
    throw Error(ErrorKind::Unsupported,
                "Cannot open \"" + path + "\": the extension \"" + extension +
                    "\" is not a supported image type (BMP, EMF, GIF, ICO, JPG, PNG, WMF).");
}

} // namespace glyphscope
