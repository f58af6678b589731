#pragma once

// The bytes of files, read only to tell whether two files hold the same: a hash of their ends to
// sort many files of one size apart cheaply, and a whole comparison to be sure of two whose
// hashes agree.

#include <cstdint>
#include <optional>
#include <string>

namespace glyphscope {

// A 64-bit hash (FNV-1a) of the first and the last 4 KB of a regular file (of all of it when it
// is smaller); nullopt when it is not a regular file or cannot be read. Two font files of one
// size that differ almost always differ there: a font file begins with the checksums of its
// tables. Reading only the ends keeps a folder of many same-sized fonts from being read whole.
std::optional<std::uint64_t> endsHash(const std::string& path);

// Whether two regular files hold the same bytes; false when either cannot be read.
bool sameContent(const std::string& a, const std::string& b);

} // namespace glyphscope
