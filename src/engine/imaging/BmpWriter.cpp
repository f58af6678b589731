/*
 * Writes a bitmap as an uncompressed 24-bit BMP. It builds the 54-byte file and info headers in
 * memory, then writes rows bottom to top through one padded line buffer, packing 32-bit pixels to
 * 3 bytes. A failed open, a short write or a failed close throws an Io Error carrying the path and
 * the system message.
 */
#include "engine/imaging/BmpWriter.h"

#include "platform/Error.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace glyphscope {
namespace {

// Little-endian, lowest byte first; for example, 0x0102 written as 2 bytes gives 02 01.
void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

[[noreturn]] void failWrite(const std::filesystem::path& path, int errorNumber) {
    throw Error(ErrorKind::Io,
                "Cannot write \"" + path.string() + "\": " + std::strerror(errorNumber));
}

} // namespace

void saveBmp(const Bitmap& bitmap, const std::filesystem::path& path) {
    const std::uint32_t width = std::uint32_t(std::max(bitmap.width(), 0));
    const std::uint32_t height = std::uint32_t(std::max(bitmap.height(), 0));
    // Each file row is padded to 4 bytes; for example, width 5 gives 15 bytes, rounded up to 16.
    const std::uint32_t rowBytes = (width * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * height;
    constexpr std::uint32_t kHeaderBytes = 14 + 40;

    std::vector<std::uint8_t> header;
    header.reserve(kHeaderBytes);
    header.push_back('B');
    header.push_back('M');
    putLe(header, kHeaderBytes + imageBytes, 4); // file size
    putLe(header, 0, 4);                         // reserved
    putLe(header, kHeaderBytes, 4);              // offset of the pixels
    putLe(header, 40, 4);                        // BITMAPINFOHEADER
    putLe(header, width, 4);
    putLe(header, height, 4); // positive: bottom-up rows
    putLe(header, 1, 2);      // planes
    putLe(header, 24, 2);     // bits per pixel
    putLe(header, 0, 4);      // BI_RGB
    putLe(header, imageBytes, 4);
    putLe(header, 3780, 4); // 96 pixels per inch
    putLe(header, 3780, 4);
    putLe(header, 0, 4);
    putLe(header, 0, 4);

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         &std::fclose);
    if (!file)
        failWrite(path, errno);
    bool written = std::fwrite(header.data(), 1, header.size(), file.get()) == header.size();

    // Zero-filled once. Later rows overwrite only the pixel bytes, so the padding bytes stay zero
    // for every row.
    std::vector<std::uint8_t> line(rowBytes, 0);
    const int bpp = bitmap.bytesPerPixel();
    // Bottom-up order: the bitmap's last row is written first, and the loop stops at the first
    // short write.
    for (int y = int(height) - 1; y >= 0 && written; --y) {
        const std::uint8_t* source = bitmap.row(y);
        if (bpp == 3) {
            std::memcpy(line.data(), source, std::size_t(width) * 3);
        } else {
            for (std::uint32_t x = 0; x < width; ++x)
                std::memcpy(&line[x * 3], source + std::size_t(x) * bpp, 3);
        }
        written = std::fwrite(line.data(), 1, line.size(), file.get()) == line.size();
    }
    // errno is taken before later calls can change it; a failed write that left errno at 0 is
    // reported as EIO.
    const int writeError = errno;
    if (!written)
        failWrite(path, writeError ? writeError : EIO);
    // release hands the handle to this explicit fclose, so the unique_ptr will not close it a
    // second time; a failure here still reports the file as unwritten.
    if (std::fclose(file.release()) != 0)
        failWrite(path, errno);
}

} // namespace glyphscope
