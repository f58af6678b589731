#pragma once

// The bytes of whole files, read only to tell whether two files hold the same: a hash to sort
// many files of one size apart, and a comparison to be sure of two whose hashes agree.

#include <cstdint>
#include <optional>
#include <string>

namespace glyphscope {

// A 64-bit hash (FNV-1a) of the whole content of a regular file; nullopt when it is not a
// regular file or cannot be read to its end.
std::optional<std::uint64_t> contentHash(const std::string& path);

// Whether two regular files hold the same bytes; false when either cannot be read.
bool sameContent(const std::string& a, const std::string& b);

} // namespace glyphscope
