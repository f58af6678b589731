#pragma once

// The index file's bytes. A header ("GLYPHIDX", the format's version, the grid and the number
// of characters every face holds, the number of entries), then per entry its length, its bytes
// and a checksum of them. An entry is its path, size and modification time, then its faces:
// names, face index, weight, flags, which characters are present, and their signatures. Little
// endian throughout.
//
// Reading trusts nothing: a foreign or older header gives no entries; an entry whose checksum
// fails is left out (its file is read again), and reading stops at the first length that runs
// past the end of the bytes. Every count and length is checked against the bytes left before
// anything is allocated for it.

#include "engine/glyphindex/IndexedFace.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace glyphscope {

inline constexpr std::uint32_t kIndexFormatVersion = 1;

// Hands the index to write a piece at a time (the header, then each entry), so that no second
// copy of it is held.
void writeIndex(const std::function<void(std::string_view)>& write,
                const std::vector<const IndexEntry*>& entries);

struct DecodedIndex {
    std::vector<IndexEntry> entries;
    bool sound = false; // every byte was read and trusted: nothing to write back
};
// Reads an index of size bytes from in, an entry at a time.
DecodedIndex readIndex(std::istream& in, std::uint64_t size);

// The same on bytes in memory.
std::string encodeIndex(const std::vector<const IndexEntry*>& entries);
DecodedIndex decodeIndex(std::string_view bytes);

} // namespace glyphscope
