/*
 * Reads BMP headers directly with stdio. One function checks that the pixel data a header
 * describes can fit in the file and throws if it cannot. The other decodes only uncompressed
 * 24-bit pictures into opaque ARGB pixels and returns nothing for every other layout. Both open
 * the file themselves and read the header from its start.
 */
#include "platform/BmpDecoder.h"

#include "platform/ImageDecodeError.h"
#include "platform/PictureFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sys/stat.h>
#include <vector>

namespace glyphscope {
namespace {

// Little-endian: built from the last byte down, so the bytes 0x36 0x00 0x00 0x00 with size 4 give
// 54.
std::uint32_t readLittle(const unsigned char* bytes, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// A failed fstat gives 0, and the size checks below then fail for any picture with pixels.
long long fileLength(std::FILE* file) {
    struct stat facts {};
    return ::fstat(::fileno(file), &facts) == 0 ? facts.st_size : 0;
}

std::string tooShortReason(long long length, long long width, long long height) {
    return "the file is " + std::to_string(length) + " bytes long, too short for the " +
           std::to_string(width) + " x " + std::to_string(height) + " pixels its header describes";
}

} // namespace

void refuseBmpLargerThanItsFile(const std::string& path) {
    const PictureFile file = openPictureFile(path);
    // The 14-byte file header plus the first 20 bytes of the info header reach as far as the
    // compression field.
    constexpr int kHeaderBytes = 14 + 20; // up to the compression field
    unsigned char header[kHeaderBytes];
    // A short read or a missing "BM" returns without a verdict.
    if (std::fread(header, 1, kHeaderBytes, file.get()) != kHeaderBytes || header[0] != 'B' ||
        header[1] != 'M')
        return;
    const std::uint32_t pixelsAt = readLittle(header + 10, 4);
    const std::uint32_t infoBytes = readLittle(header + 14, 4);
    long long width = 0, height = 0, bitsPerPixel = 0, compression = 0;
    if (infoBytes == 12) { // the OS/2 header: 16-bit sizes, never compressed
        width = readLittle(header + 18, 2);
        height = readLittle(header + 20, 2);
        bitsPerPixel = readLittle(header + 24, 2);
    } else if (infoBytes >= 40) {
        // A negative height marks top-down rows, so only its magnitude counts here.
        width = std::llabs(std::int32_t(readLittle(header + 18, 4)));
        height = std::llabs(std::int32_t(readLittle(header + 22, 4)));
        bitsPerPixel = readLittle(header + 28, 2);
        compression = readLittle(header + 30, 2);
    } else {
        return;
    }
    const long long length = fileLength(file.get());
    // The bytes from the pixel offset to the end of the file. An offset past the end gives 0.
    const long long pixelBytes = length - std::min<long long>(pixelsAt, length);
    const bool runLength = compression == 1 || compression == 2;
    // Divided rather than multiplied: a header's sizes may be anything up to 2^31 each.
    const bool fits =
        runLength
            ? (width * height + kMaxRunLengthPixelsPerByte - 1) / kMaxRunLengthPixelsPerByte <=
                  pixelBytes
            : height == 0 || (width * bitsPerPixel + 31) / 32 * 4 <= pixelBytes / height;
    // Only compressions 0 to 3 are judged. Any other value passes.
    if (!fits && (runLength || compression == 0 || compression == 3))
        throw imageDecodeError(path, tooShortReason(length, width, height));
}

std::optional<DecodedImage> decodePlainBmp(const std::string& path) {
    const PictureFile file = openPictureFile(path);
    constexpr int kHeaderBytes = 14 + 40;
    unsigned char header[kHeaderBytes];
    if (std::fread(header, 1, kHeaderBytes, file.get()) != kHeaderBytes || header[0] != 'B' ||
        header[1] != 'M')
        return std::nullopt;
    const std::uint32_t pixelsAt = readLittle(header + 10, 4);
    const std::uint32_t infoBytes = readLittle(header + 14, 4);
    const long long width = std::int32_t(readLittle(header + 18, 4));
    const long long storedHeight = std::int32_t(readLittle(header + 22, 4));
    const long long height = std::llabs(storedHeight);
    // Accepts only 40-, 108- or 124-byte info headers with one plane, 24 bits, no compression,
    // pixels placed after the headers, a positive width and a nonzero height.
    if ((infoBytes != 40 && infoBytes != 108 && infoBytes != 124) ||
        readLittle(header + 26, 2) != 1 || readLittle(header + 28, 2) != 24 ||
        readLittle(header + 30, 4) != 0 || pixelsAt < 14 + infoBytes || width <= 0 || height == 0)
        return std::nullopt;
    // Checked before anything is allocated.
    if (width * height > kMaxPicturePixels)
        throw imageDecodeError(path, pictureTooLargeReason(width, height));
    // Rows are padded to 4 bytes: 5 pixels take 15 bytes, padded to 16.
    const std::size_t rowBytes = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    const long long length = fileLength(file.get());
    if (pixelsAt + (long long)rowBytes * height > length)
        throw imageDecodeError(path, tooShortReason(length, width, height));

    DecodedImage image;
    image.width = int(width);
    image.height = int(height);
    image.argb.resize(std::size_t(width) * std::size_t(height));
    std::vector<unsigned char> row(rowBytes);
    // A failed seek is reported at the first row rather than reading from the wrong place.
    const bool found = std::fseek(file.get(), long(pixelsAt), SEEK_SET) == 0;
    for (long long stored = 0; stored < height; ++stored) {
        // Qt's reader would show the missing rows as whatever its memory held.
        if (!found || std::fread(row.data(), 1, row.size(), file.get()) != row.size())
            throw imageDecodeError(path, "the file ends before the picture's last row");
        // A positive stored height means bottom-up rows, so stored row 0 becomes the last line.
        const long long y = storedHeight > 0 ? height - 1 - stored : stored;
        std::uint32_t* out = image.argb.data() + std::size_t(y) * std::size_t(width);
        for (long long x = 0; x < width; ++x) {
            const unsigned char* bgr = row.data() + 3 * x;
            // The stored blue-green-red bytes become opaque ARGB.
            out[x] =
                0xFF000000u | std::uint32_t(bgr[2]) << 16 | std::uint32_t(bgr[1]) << 8 | bgr[0];
        }
    }
    return image;
}

} // namespace glyphscope
