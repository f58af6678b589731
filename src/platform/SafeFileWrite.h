#pragma once

// Copies and writes that never leave a half-written file under the final name: the bytes go to
// a temporary file beside the target, which is then moved into place in one step.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace glyphscope {

enum class CopyResult {
    Copied,
    TargetExists, // the target was there and was not to be replaced; it is unchanged
    Failed,       // nothing was written under the target's name; error says why
};

struct FileCopyOutcome {
    CopyResult result = CopyResult::Failed;
    std::string error; // the system's text for a failure
};

// Copies the regular file source to target. With replaceExisting false an existing target is
// kept (the final step fails rather than replace it, so a file that appears meanwhile is kept
// too). The temporary file is removed whatever happens.
FileCopyOutcome copyFileSafely(const std::filesystem::path& source,
                               const std::filesystem::path& target, bool replaceExisting);

// Replaces path with content through a temporary file; on failure the old file stays and an
// Error (Io) carries the system's text. A path that is a link has its target replaced, and the
// old file's permissions are kept.
void writeFileSafely(const std::filesystem::path& path, std::string_view content);

// Writes the bytes one piece after another, as a file too large to hold twice in memory is
// written: the same replacement, with produce handing each piece to the writer it is given.
using FilePieceWriter = std::function<void(std::string_view piece)>;
void writeFileSafely(const std::filesystem::path& path,
                     const std::function<void(const FilePieceWriter&)>& produce);

} // namespace glyphscope
