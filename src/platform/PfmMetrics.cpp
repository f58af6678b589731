/*
 * Reads the fixed fields of a PFM metrics header from a byte span. readPfmMetrics loads at most
 * kMaxFileSize bytes of the file and hands them to parsePfmMetrics, which does all the checking
 * and decoding. The face name is found through a 32-bit offset stored in the header. Every
 * multi-byte field is read through word and dword, which assemble it little-endian.
 */
#include "platform/PfmMetrics.h"

#include "platform/FaceNames.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace glyphscope {
namespace {

// Offsets of the fields of the PFM header (all little-endian, no padding).
constexpr std::size_t kItalic = 80;
constexpr std::size_t kWeight = 83;
constexpr std::size_t kCharSet = 85;
constexpr std::size_t kPitchAndFamily = 90;
constexpr std::size_t kFaceOffset = 105;
constexpr std::size_t kHeaderSize = 117;
// A larger file is read only up to this many bytes (1 << 20 = 1048576), which is more than enough
// for the header.
constexpr std::size_t kMaxFileSize = 1 << 20; // metrics files are a few kilobytes

using Bytes = std::span<const unsigned char>;

// Byte at is the low byte; for example, bytes 0x90 0x01 give 0x190, which is 400.
unsigned word(Bytes b, std::size_t at) {
    return b[at] | b[at + 1] << 8;
}

std::uint32_t dword(Bytes b, std::size_t at) {
    // Two little-endian words, the word at at + 2 being the high half.
    return std::uint32_t(word(b, at)) | std::uint32_t(word(b, at + 2)) << 16;
}

} // namespace

std::optional<PfmMetrics> parsePfmMetrics(Bytes bytes) {
    // At 117 bytes every fixed offset read below, up to the last byte of the face offset at 108,
    // lies inside the span.
    if (bytes.size() < kHeaderSize)
        return std::nullopt;
    PfmMetrics metrics;
    metrics.italic = bytes[kItalic] != 0;
    metrics.weight = int(word(bytes, kWeight));
    metrics.charset = bytes[kCharSet];
    metrics.pitchAndFamily = bytes[kPitchAndFamily];
    const std::uint32_t face = dword(bytes, kFaceOffset);
    // An offset of 0 names no face, and one at or past the end cannot be read; either way faceName
    // stays empty.
    if (face > 0 && face < bytes.size()) {
        const auto* text = reinterpret_cast<const char*>(bytes.data() + face);
        metrics.faceName = windowsAnsiToUtf8(text, bytes.size() - face);
    }
    return metrics;
}

std::optional<PfmMetrics> readPfmMetrics(const std::string& path) {
    if (!isRegularFile(path))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return std::nullopt;
    // tellg gives -1 on failure, which the clamp turns into an empty buffer, and parsePfmMetrics
    // then rejects that as too short.
    const std::streamoff size = file.tellg();
    file.seekg(0);
    std::vector<unsigned char> bytes(
        std::size_t(std::clamp<std::streamoff>(size, 0, kMaxFileSize)));
    file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // The buffer shrinks to the bytes actually read, so a short read cannot leave zero bytes
    // posing as file data.
    bytes.resize(std::size_t(file.gcount()));
    return parsePfmMetrics(bytes);
}

} // namespace glyphscope
