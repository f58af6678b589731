/*
 * Adds the new font files of one folder to the database. The folder is normalized, and the paths
 * already recorded directly in it are gathered lower-cased. Then each file entry that is an add
 * candidate is counted, and it is skipped if already recorded, refused if its path does not fit a
 * record, or else described and written. The result message and the record count reach the view
 * however the scan ends.
 */
#include "engine/fontdb/AddFonts.h"

#include "engine/common/Messages.h"
#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontdb/DatabaseRecords.h"
#include "engine/fontdb/FontRecord.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace glyphscope {

namespace {

// The folder as records hold it: absolute, without a trailing "/" (except the root).
std::string normalFolder(const std::string& folder) {
    std::error_code error;
    // If absolute fails, the folder is kept as given. Example: "fonts/./a/" under /home/u becomes
    // "/home/u/fonts/a/", and the loop below then trims the slash.
    std::string normal = std::filesystem::absolute(folder, error).lexically_normal().string();
    if (error)
        normal = folder;
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

std::string folderPart(const std::string& path) {
    // "/a/b.ttf" gives "/a", "/b.ttf" gives "/", and a path without a slash gives an empty string.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The recorded paths inside folder, lower-cased for the comparison. DamagedDatabaseError when
// a record cannot be read: its path might be one of them.
std::set<std::string> recordedPathsIn(const DatabaseFile& database, const std::string& folder) {
    std::set<std::string> paths;
    const RecordTally tally = forEachSoundRecord(database, [&](int, const CompRecValues& record) {
        // Only records whose immediate folder equals folder are collected, so files in subfolders
        // do not count as recorded.
        if (folderPart(record.filePath) == folder)
            paths.insert(lowerAscii(record.filePath));
    });
    // A damaged record might hide a path in this folder, so the whole add is refused rather than
    // risk writing a duplicate.
    if (tally.anyDamaged())
        throw DamagedDatabaseError(database.path(), tally);
    return paths;
}

} // namespace

std::string addResultMessage(const AddResult& result) {
    if (result.found == 0)
        return std::string(messageText(MessageId::NoFontFilesFound));
    // found is tested first. Past that point, nothing added and nothing refused means every
    // candidate was already recorded.
    if (result.added == 0 && result.refused == 0)
        return std::string(messageText(MessageId::FontsAlreadyIncluded));
    std::string text = formatMessage(MessageId::FontsAdded, {std::to_string(result.added)});
    if (result.refused > 0)
        text += "\n" + formatMessage(MessageId::PathsTooLong,
                                     {std::to_string(result.refused),
                                      std::to_string(TCompRec::kFilePath.capacity)});
    return text;
}

AddResult AddFontscompdatabase(DatabaseFile& database, FontRegistry& registry,
                               const std::string& folder, JobControl& job,
                               DatabaseBuildView& view) {
    AddResult result;
    const std::string path = normalFolder(folder);
    // This runs outside the try, so a damaged database throws before any progress or result is
    // shown.
    const std::set<std::string> recorded = recordedPathsIn(database, path);
    const auto finish = [&] {
        view.showAddResult(addResultMessage(result));
        view.showProgress(ProgressLabel::RecordsCount,
                          "Records count: " + std::to_string(database.recordCount()));
    };
    try {
        view.showProgress(ProgressLabel::RecordsCount, "Processing..");
        // The root gets no second slash, so "/" yields "/x.ttf" and not "//x.ttf".
        const std::string prefix = path == "/" ? path : path + "/";
        for (const FolderEntry& entry : listFolder(prefix)) {
            if (job.stopRequested())
                break;
            if (entry.kind != FolderEntry::Kind::File ||
                !isAddCandidate(entry.name, entry.attributes))
                continue;
            ++result.found;
            const std::string fontPath = prefix + entry.name;
            // Lower-casing both sides makes "/f/A.TTF" match a recorded "/f/a.ttf".
            if (recorded.count(lowerAscii(fontPath)))
                continue;
            if (!fitsFilePathField(fontPath)) {
                ++result.refused;
                continue;
            }
            database.WriteNewCompRec(describeFontFile(registry, fontPath, FaceNaming::Add));
            ++result.added;
        }
    } catch (...) {
        // The partial result still reaches the view, and the original exception is rethrown. An
        // error from finish itself is swallowed.
        try {
            finish();
        } catch (...) {
            // The first error is the one to report.
        }
        throw;
    }
    finish();
    return result;
}

} // namespace glyphscope
