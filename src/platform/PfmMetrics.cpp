#include "platform/PfmMetrics.h"

#include "platform/FaceNames.h"

#include <cstdint>
#include <fstream>
#include <iterator>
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
constexpr std::size_t kMaxFileSize = 1 << 20; // metrics files are a few kilobytes

unsigned word(const std::vector<unsigned char>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }

std::uint32_t dword(const std::vector<unsigned char>& b, std::size_t at) {
    return std::uint32_t(word(b, at)) | std::uint32_t(word(b, at + 2)) << 16;
}

} // namespace

std::optional<PfmMetrics> readPfmMetrics(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::vector<unsigned char> bytes;
    bytes.reserve(4096);
    for (std::istreambuf_iterator<char> it(file), end; it != end && bytes.size() < kMaxFileSize;
         ++it)
        bytes.push_back(static_cast<unsigned char>(*it));
    if (bytes.size() < kHeaderSize)
        return std::nullopt;

    PfmMetrics metrics;
    metrics.italic = bytes[kItalic] != 0;
    metrics.weight = int(word(bytes, kWeight));
    metrics.charset = bytes[kCharSet];
    metrics.pitchAndFamily = bytes[kPitchAndFamily];
    const std::uint32_t face = dword(bytes, kFaceOffset);
    if (face > 0 && face < bytes.size()) {
        const auto* text = reinterpret_cast<const char*>(bytes.data() + face);
        metrics.faceName = windowsAnsiToUtf8(text, bytes.size() - face);
    }
    return metrics;
}

} // namespace glyphscope
