#pragma once

// The message that says which path cannot be opened and what stands in the way, in the table's
// words: every command and window that is handed a path says it the same way.

#include "platform/PathTrouble.h"

#include <filesystem>
#include <optional>
#include <string>

namespace glyphscope {

// "<path>: no such file", "<path>: is a folder, not a file", "<path>: cannot be read:
// Permission denied", ...; nothing when path can be opened as use says.
std::optional<std::string> pathRefusal(const std::filesystem::path& path, PathUse use);

} // namespace glyphscope
