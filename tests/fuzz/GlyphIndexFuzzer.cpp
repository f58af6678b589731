// Feeds arbitrary bytes to the glyph index reader as an index file. Whatever it keeps must write
// back to bytes that read again as a sound index of the same entries; nothing else may happen
// (no read past the bytes, no allocation the bytes do not hold).

#include "engine/glyphindex/IndexFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glyphscope;
    const DecodedIndex decoded =
        decodeIndex(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<const IndexEntry*> entries;
    for (const IndexEntry& entry : decoded.entries)
        entries.push_back(&entry);
    const DecodedIndex again = decodeIndex(encodeIndex(entries));
    if (!again.sound || again.entries != decoded.entries)
        std::abort();
    return 0;
}
