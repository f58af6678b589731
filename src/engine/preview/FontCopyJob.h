#pragma once

// Copying the font files of selected rows into a folder. A ".PFM" file brings its ".PFB"
// outlines along (found beside it or in the parent folder), copied under the PFM's name with
// the extension ".PFB". Every file goes through a temporary file and is renamed into place, so
// a failed copy leaves nothing half-written under the final name.

#include "engine/common/JobControl.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace glyphscope {

struct FontCopyFile {
    std::filesystem::path source;
    std::filesystem::path target;
};

// One selected font: its file and, for a Type 1 metrics file whose outlines exist, those too.
struct FontCopyItem {
    FontCopyFile font;
    std::vector<FontCopyFile> companions;
};

// The files to copy for the given font paths, in order, into destination.
std::vector<FontCopyItem> planFontCopy(const std::vector<std::string>& sources,
                                       const std::filesystem::path& destination);

// What a copy does with a target that is already there.
enum class ExistingTargets {
    Ask,  // the user decides for each one
    Keep, // the existing file stays, silently
};
// What a copy does when a file cannot be copied.
enum class CopyFailures {
    Ask,  // the user is told and decides whether to go on
    Skip, // the file is left out silently
};

// The questions a copy asks its user; the copy waits for each answer.
class FontCopyQuestions {
public:
    virtual ~FontCopyQuestions() = default;
    // The target exists; true replaces it.
    virtual bool replaceExisting(const FontCopyFile& file) = 0;
    // The file could not be copied (error: the system's text); true goes on with the next.
    virtual bool goOnAfterFailure(const FontCopyFile& file, const std::string& error) = 0;
};

struct FontCopyReport {
    std::size_t fontsCopied = 0; // items whose font file was copied
    std::size_t filesCopied = 0; // files written, companions included
    std::size_t kept = 0;        // targets that existed and were kept
    std::size_t failed = 0;      // files that could not be copied
    bool stopped = false;        // the copy ended before its last item
};

// Copies the items in order. When an item (its font and its companions) is done, the job's
// position becomes its index (from 0), and a stop requested ends the copy there.
FontCopyReport runFontCopy(const std::vector<FontCopyItem>& items, ExistingTargets existing,
                           CopyFailures failures, FontCopyQuestions& questions, JobControl& job);

} // namespace glyphscope
