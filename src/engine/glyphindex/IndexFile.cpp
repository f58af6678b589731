/*
 * Turns index entries into the index file's bytes and back. Writer appends little-endian numbers
 * and length-prefixed text to a string, and Reader walks a byte view and stays failed after its
 * first short read. writeFace and encodeEntry build one entry's bytes, which writeIndex frames
 * with a length and a checksum after a header. readIndex reads each frame from a stream and checks
 * it, and decodeEntry and readFace parse it back, refusing any entry not read exactly. encodeIndex
 * and decodeIndex run the same path on memory.
 */
#include "engine/glyphindex/IndexFile.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

namespace glyphscope {
namespace {

constexpr std::string_view kMagic = "GLYPHIDX";
// Bounds no sound entry comes near: a path, a name, a file's faces (a collection's faces and a
// variable font's named instances, as the registry takes them at most).
constexpr std::size_t kMaxPathBytes = 4096;
// encodeEntry writes at most this many faces and decodeEntry refuses a count above it, so a count
// that was written always reads back.
constexpr std::size_t kMaxFacesPerFile = 320;
// The most faces a file can have, each with every character and the longest names, with room.
constexpr std::size_t kMaxEntryBytes = 2 * 1024 * 1024;
// One presence bit per indexed character, rounded up to whole bytes: the 71 characters take 9
// bytes.
constexpr std::size_t kPresenceBytes = (kIndexedCharacters.size() + 7) / 8;

// A 64-bit checksum of a whole entry, eight bytes at a time: reading an index of tens of
// thousands of faces must cost little beside the search.
std::uint64_t checksumOf(std::string_view bytes) {
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        // memcpy reads the word without needing the bytes to be aligned. The 0 to 7 bytes left
        // over are folded in one at a time below.
        std::memcpy(&word, bytes.data() + i, 8);
        hash = (hash ^ word) * 0x100000001B3ull;
        hash ^= hash >> 29;
    }
    for (; i < bytes.size(); ++i)
        hash = (hash ^ std::uint8_t(bytes[i])) * 0x100000001B3ull;
    return hash ^ (hash >> 32);
}

class Writer {
public:
    // Emits the low sizeof(T) bytes, least significant first. A negative int8 is sign-extended by
    // the cast and only its low byte is kept, so -1 becomes 0xFF.
    template <class T> void number(T value) {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes_.push_back(char((std::uint64_t(value) >> (8 * i)) & 0xFF));
    }
    void text(std::string_view value, std::size_t limit) {
        const std::size_t length = std::min(value.size(), limit);
        // The length prefix is one byte when the limit fits in one, else two, so Reader::text must
        // be given the same limit to read it back. Text longer than the limit is cut to it.
        if (limit <= 0xFF)
            number(std::uint8_t(length));
        else
            number(std::uint16_t(length));
        bytes_.append(value.substr(0, length));
    }
    void raw(const void* data, std::size_t size) {
        bytes_.append(static_cast<const char*>(data), size);
    }
    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
};

// Reads forward through bytes; every read past the end fails and fails every read after it.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool failed() const { return failed_; }
    // This is zero once the reader has failed, so after one short read every later number or take
    // fails as well and returns an empty value.
    std::size_t left() const { return failed_ ? 0 : bytes_.size() - at_; }
    template <class T> T number() {
        if (left() < sizeof(T)) {
            failed_ = true;
            return T{};
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |= std::uint64_t(std::uint8_t(bytes_[at_ + i])) << (8 * i);
        at_ += sizeof(T);
        // Converting back to T reverses Writer::number: 0xFF read as int8_t gives -1.
        return T(value);
    }
    std::string_view take(std::size_t size) {
        if (left() < size) {
            failed_ = true;
            return {};
        }
        const std::string_view part = bytes_.substr(at_, size);
        at_ += size;
        return part;
    }
    std::string text(std::size_t limit) {
        const std::size_t length = limit <= 0xFF ? number<std::uint8_t>() : number<std::uint16_t>();
        // A length over the limit only comes from damaged bytes, so it fails the reader instead of
        // being cut.
        return length > limit ? (failed_ = true, std::string()) : std::string(take(length));
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

void writeFace(Writer& out, const IndexedFace& face) {
    for (const std::string* name :
         {&face.faceName, &face.family, &face.typographicFamily, &face.style, &face.version})
        out.text(*name, 0xFF);
    out.number(std::int32_t(face.faceIndex));
    out.number(std::uint16_t(std::clamp(face.weight, 0, 0xFFFF)));
    // Bit 0 is italic and bit 1 is symbol. The weight above is clamped into 16 bits.
    out.number(std::uint8_t((face.italic ? 1 : 0) | (face.symbol ? 2 : 0)));
    std::array<std::uint8_t, kPresenceBytes> presence{};
    for (std::size_t i = 0; i < face.present.size(); ++i)
        if (face.present[i])
            presence[i / 8] |= std::uint8_t(1u << (i % 8));
    out.raw(presence.data(), presence.size());
    // Only present characters are written, each as its 50 cell bytes and six one-byte fields, 56
    // bytes in all; an absent one costs only its presence bit.
    for (std::size_t i = 0; i < face.present.size(); ++i) {
        if (!face.present[i])
            continue;
        const GlyphSignature& glyph = face.glyphs[i];
        out.raw(glyph.cells.data(), glyph.cells.size());
        out.number(glyph.aspect);
        out.number(glyph.left);
        out.number(glyph.right);
        out.number(glyph.top);
        out.number(glyph.bottom);
        out.number(glyph.advance);
    }
}

std::optional<IndexedFace> readFace(Reader& in) {
    IndexedFace face;
    for (std::string* name :
         {&face.faceName, &face.family, &face.typographicFamily, &face.style, &face.version})
        *name = in.text(0xFF);
    face.faceIndex = in.number<std::int32_t>();
    face.weight = in.number<std::uint16_t>();
    const auto flags = in.number<std::uint8_t>();
    face.italic = flags & 1;
    face.symbol = flags & 2;
    // The presence bits decide how many signatures follow, so nothing after them can be read until
    // they are known.
    const std::string_view presence = in.take(kPresenceBytes);
    if (in.failed())
        return std::nullopt;
    for (std::size_t i = 0; i < face.present.size(); ++i) {
        if (!(std::uint8_t(presence[i / 8]) & (1u << (i % 8))))
            continue;
        face.present.set(i);
        GlyphSignature& glyph = face.glyphs[i];
        const std::string_view cells = in.take(glyph.cells.size());
        if (in.failed())
            return std::nullopt;
        std::memcpy(glyph.cells.data(), cells.data(), cells.size());
        glyph.aspect = in.number<std::uint8_t>();
        glyph.left = in.number<std::int8_t>();
        glyph.right = in.number<std::int8_t>();
        glyph.top = in.number<std::uint8_t>();
        glyph.bottom = in.number<std::uint8_t>();
        glyph.advance = in.number<std::uint8_t>();
    }
    // The number reads in the loop return zero instead of stopping, so this one check at the end
    // catches a short read among them.
    return in.failed() ? std::nullopt : std::optional(std::move(face));
}

std::string encodeEntry(const IndexEntry& entry) {
    Writer out;
    out.text(entry.path, kMaxPathBytes);
    out.number(entry.size);
    out.number(entry.modified);
    // Faces beyond kMaxFacesPerFile are dropped, and the count written matches the faces that
    // follow.
    out.number(std::uint16_t(std::min(entry.faces.size(), kMaxFacesPerFile)));
    for (std::size_t i = 0; i < entry.faces.size() && i < kMaxFacesPerFile; ++i)
        writeFace(out, entry.faces[i]);
    return std::move(out.bytes());
}

// The entry's bytes must be read exactly: anything left over is as wrong as too few.
std::optional<IndexEntry> decodeEntry(std::string_view bytes) {
    Reader in(bytes);
    IndexEntry entry;
    entry.path = in.text(kMaxPathBytes);
    entry.size = in.number<std::uint64_t>();
    entry.modified = in.number<std::int64_t>();
    const std::size_t faces = in.number<std::uint16_t>();
    // An empty path or a face count above the cap marks the entry as damaged before any face is
    // parsed.
    if (in.failed() || entry.path.empty() || faces > kMaxFacesPerFile)
        return std::nullopt;
    for (std::size_t i = 0; i < faces; ++i) {
        std::optional<IndexedFace> face = readFace(in);
        if (!face)
            return std::nullopt;
        entry.faces.push_back(std::move(*face));
    }
    return in.left() == 0 ? std::optional(std::move(entry)) : std::nullopt;
}

} // namespace

void writeIndex(const std::function<void(std::string_view)>& write,
                const std::vector<const IndexEntry*>& entries) {
    Writer header;
    header.raw(kMagic.data(), kMagic.size());
    // readIndex refuses an index whose version, grid or character count differs from these, so
    // changing any of them makes every file be read again.
    header.number(kIndexFormatVersion);
    header.number(std::uint16_t(kSignatureGrid));
    header.number(std::uint16_t(kIndexedCharacters.size()));
    header.number(std::uint32_t(entries.size()));
    write(header.bytes());
    for (const IndexEntry* entry : entries) {
        const std::string bytes = encodeEntry(*entry);
        Writer frame;
        // Each entry is framed as a 4-byte length, its bytes and an 8-byte checksum. readIndex
        // depends on this order to step over a bad entry and stay aligned.
        frame.number(std::uint32_t(bytes.size()));
        write(frame.bytes());
        write(bytes);
        Writer checksum;
        checksum.number(checksumOf(bytes));
        write(checksum.bytes());
    }
}

DecodedIndex readIndex(std::istream& in, std::uint64_t size) {
    DecodedIndex decoded;
    std::string buffer;
    // Reads count bytes into buffer, never more than the file has left.
    const auto read = [&](std::size_t count) {
        // Checking count against the bytes left, before resizing, keeps a damaged length from
        // allocating more than the file holds.
        if (count > size)
            return false;
        buffer.resize(count);
        if (!in.read(buffer.data(), std::streamsize(count)))
            return false;
        size -= count;
        return true;
    };
    // Eight magic bytes, then the version, grid, character count and entry count: 20 bytes in all.
    constexpr std::size_t kHeaderBytes = kMagic.size() + 4 + 2 + 2 + 4;
    if (!read(kHeaderBytes))
        return decoded;
    Reader header(buffer);
    if (header.take(kMagic.size()) != kMagic ||
        header.number<std::uint32_t>() != kIndexFormatVersion ||
        header.number<std::uint16_t>() != kSignatureGrid ||
        header.number<std::uint16_t>() != kIndexedCharacters.size())
        return decoded;
    const std::uint32_t count = header.number<std::uint32_t>();
    bool sound = true;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!read(4)) {
            sound = false;
            break;
        }
        const auto length = Reader(buffer).number<std::uint32_t>();
        // A length over kMaxEntryBytes or past the file's end loses the frame boundary, so reading
        // stops there and keeps the entries already read.
        if (length > kMaxEntryBytes || !read(std::size_t(length) + 8)) {
            sound = false;
            break;
        }
        const std::string_view entryBytes = std::string_view(buffer).substr(0, length);
        const auto checksum =
            Reader(std::string_view(buffer).substr(length)).number<std::uint64_t>();
        std::optional<IndexEntry> entry;
        // A failed checksum or parse drops only this entry. Its frame length was sound, so the
        // next entry still starts in the right place.
        if (checksum == checksumOf(entryBytes))
            entry = decodeEntry(entryBytes);
        if (entry)
            decoded.entries.push_back(std::move(*entry));
        else
            sound = false;
    }
    // sound holds only when every entry passed and the entries used the file up exactly; bytes
    // left over also make it false.
    decoded.sound = sound && size == 0;
    return decoded;
}

std::string encodeIndex(const std::vector<const IndexEntry*>& entries) {
    std::string bytes;
    writeIndex([&bytes](std::string_view piece) { bytes += piece; }, entries);
    return bytes;
}

DecodedIndex decodeIndex(std::string_view bytes) {
    // The bytes are copied into the stream, so the caller's buffer need not outlive the call.
    std::istringstream in{std::string(bytes)};
    return readIndex(in, bytes.size());
}

} // namespace glyphscope
