#pragma once

// The font files of a search that are one file under several paths (hard links, links to it) or
// copies of one file's bytes, told apart before any of them is drawn: only the first met is
// drawn, the others are its other paths. A file is known by its device and inode; of two files
// that are not the same file, only those of the same name and size are read (a copy keeps its
// file's name; reading every file of a common size would cost an opening each), compared by a hash
// of their first and last bytes and, when the hashes agree, byte for byte. A renamed copy is left
// to the rows' merge by face names and version. A Type 1 metrics file counts with its
// outlines: two copies of a ".PFM" beside different outlines are different fonts.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace glyphscope {

class SameFileCandidates {
public:
    // Notes the font file at path; true when it is the same file as, or a copy of, a file noted
    // before under another path. Asking again about a path gives the same answer without a
    // look at the file. A file that cannot be examined is no copy.
    bool isCopy(const std::string& path);
    // The other paths noted for the file first noted at path, in the order they came.
    std::vector<std::string> copiesOf(const std::string& path) const;

private:
    // The first path a file was noted at, and what is known of its content.
    struct Original {
        std::vector<std::string> files; // the font file, and the outlines of a ".PFM"
        std::vector<std::string> copies;
        // Hashes of the files, read when another candidate of the same sizes comes; empty when
        // one cannot be read (such a file is no copy of anything).
        std::optional<std::vector<std::uint64_t>> hashes;
    };
    using FileKeys = std::vector<std::pair<std::uint64_t, std::uint64_t>>; // device, inode
    // The font file's name (without its folder, in lower case) and the sizes of its files.
    using NameAndSizes = std::pair<std::string, std::vector<std::uint64_t>>;

    const std::vector<std::uint64_t>& hashesOf(Original& original);
    std::optional<std::size_t> sameContentAs(Original& candidate, const NameAndSizes& key);

    std::vector<Original> originals_;
    std::unordered_map<std::string, std::size_t> originalOf_; // every path noted
    std::map<FileKeys, std::size_t> byFile_;                  // every file noted
    std::map<NameAndSizes, std::vector<std::size_t>> byNameAndSizes_;
};

} // namespace glyphscope
