#include "engine/matching/FontFolderWalk.h"

#include "engine/fontfiles/FontFiles.h"
#include "platform/FileSystem.h"

#include <set>
#include <utility>

namespace glyphscope {

namespace {

class Walk {
public:
    Walk(bool includeSubfolders, const std::function<void()>& beforeFolder,
         const std::function<void(const std::string&)>& visit, UnreadableFolders* unreadable)
        : includeSubfolders_(includeSubfolders), beforeFolder_(beforeFolder), visit_(visit),
          unreadable_(unreadable) {}

    // Names are checked before anything is asked of the file system, and only a link costs a
    // look at what it points to: the listing tells files and folders apart.
    void folder(const std::string& folder) {
        if (!firstVisit(folder))
            return;
        const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
        std::string path;
        const bool complete =
            forEachFolderEntry(folder, [&](std::string_view name, EntryType type) {
                path.assign(prefix).append(name);
                if (type == EntryType::Folder) {
                    subfolder(path);
                } else if (type == EntryType::File) {
                    if (isMatchingCandidate(path))
                        visit_(path);
                } else if (type == EntryType::Link) {
                    link(path);
                }
            });
        // A folder that fails half-way is passed over, not thrown out of.
        if (!complete && unreadable_)
            unreadable_->note(folder);
    }

private:
    void subfolder(const std::string& path) {
        beforeFolder_();
        if (includeSubfolders_)
            folder(path);
    }

    // A link costs a look at what it points to only when it may be taken: a font file's name,
    // or a subfolder of a tree walk.
    void link(const std::string& path) {
        const bool candidate = isMatchingCandidate(path);
        if (!candidate && !includeSubfolders_)
            return;
        const std::optional<FileStatus> target = fileStatus(path);
        if (!target)
            return; // dangling, or a loop of links
        if (target->kind == FileStatus::Kind::File && candidate)
            visit_(path);
        else if (target->kind == FileStatus::Kind::Folder)
            subfolder(path);
    }

    // False for a folder already walked under another path (a link to it, a bind mount). A
    // folder that cannot be examined is walked, so that the listing's failure names it.
    bool firstVisit(const std::string& folder) {
        const std::optional<FileStatus> status = fileStatus(folder);
        return !status || visited_.emplace(status->device, status->inode).second;
    }

    bool includeSubfolders_;
    const std::function<void()>& beforeFolder_;
    const std::function<void(const std::string&)>& visit_;
    UnreadableFolders* unreadable_;
    std::set<std::pair<std::uint64_t, std::uint64_t>> visited_;
};

} // namespace

void walkFontFolder(const std::string& folder, bool includeSubfolders,
                    const std::function<void()>& beforeFolder,
                    const std::function<void(const std::string&)>& visit,
                    UnreadableFolders* unreadable) {
    Walk(includeSubfolders, beforeFolder, visit, unreadable).folder(folder);
}

} // namespace glyphscope
