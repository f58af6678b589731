/*
 * Collects candidate font files of one folder, records the folder if it held any, and runs the
 * callback. Then, when asked, it recurses into the subfolders, so a folder's files always come
 * before those of its subfolders.
 */
#include "engine/preview/FontFolderListing.h"

#include "engine/fontfiles/FontFiles.h"
#include "platform/FileSystem.h"

namespace glyphscope {

void ScanDirectoryfolder(const std::filesystem::path& Path, std::vector<std::string>& List,
                         std::vector<std::string>& dirlist, bool SubDirFlag,
                         const std::function<void()>& betweenFolders) {
    // Read once; the same listing serves the file pass and the subfolder pass.
    const std::vector<FolderEntry> entries = listFolder(Path);
    bool heldFonts = false;
    for (const FolderEntry& entry : entries) {
        if (entry.kind != FolderEntry::Kind::File)
            continue;
        const std::string path = (Path / entry.name).string();
        if (!isMatchingCandidate(path))
            continue;
        List.push_back(path);
        heldFonts = true;
    }
    if (heldFonts)
        dirlist.push_back(Path.string());
    // Runs for every folder visited, including empty ones and before the subfolders.
    if (betweenFolders)
        betweenFolders();
    if (!SubDirFlag)
        return;
    // Recursion passes true, so the whole subtree below Path is walked.
    for (const FolderEntry& entry : entries)
        if (entry.kind == FolderEntry::Kind::Folder)
            ScanDirectoryfolder(Path / entry.name, List, dirlist, true, betweenFolders);
}

} // namespace glyphscope
