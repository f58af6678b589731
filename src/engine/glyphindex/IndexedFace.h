#pragma once

// What the index holds of one font file: its faces as a search draws them (the file's face and
// a variable font's named instances), each with the facts its row needs and the signatures of
// its common characters.

#include "engine/glyphindex/GlyphSignature.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace glyphscope {

struct IndexedFace {
    std::string faceName;          // the name the search draws the face under
    std::string family;            // name ID 1: with style, version and index the face identity
    std::string typographicFamily; // name ID 16, else 1: what the answer groups rows by
    std::string style;
    std::string version;
    long faceIndex = 0;
    int weight = 400;
    bool italic = false;
    bool symbol = false; // the file fails the search's symbol test the other way round
    std::bitset<kIndexedCharacters.size()> present; // the face has a glyph of its own
    std::array<GlyphSignature, kIndexedCharacters.size()> glyphs{};

    bool operator==(const IndexedFace&) const = default;
};

// One font file: known by its path, size and modification time, so that only a new or changed
// file is read again. A file that could not be read has no faces.
struct IndexEntry {
    std::string path;
    std::uint64_t size = 0;
    std::int64_t modified = 0; // nanoseconds since the epoch
    std::vector<IndexedFace> faces;

    bool operator==(const IndexEntry&) const = default;
};

} // namespace glyphscope
