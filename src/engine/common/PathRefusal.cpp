/*
 * Turns the outcome of checkPath into one table message that names the path, or nothing when the
 * check found no trouble. A missing path is worded as a missing folder or a missing file according
 * to use.
 */
#include "engine/common/PathRefusal.h"

#include "engine/common/Messages.h"

#include <cstring>

namespace glyphscope {

std::optional<std::string> pathRefusal(const std::filesystem::path& path, PathUse use) {
    const PathCheck check = checkPath(path, use);
    const std::string name = path.string();
    switch (check.trouble) {
    case PathTrouble::None:
        return std::nullopt;
    case PathTrouble::Missing:
        return formatMessage(
            use == PathUse::Folder ? MessageId::NoSuchFolder : MessageId::NoSuchFile, {name});
    case PathTrouble::IsFolder:
        return formatMessage(MessageId::PathIsAFolder, {name});
    case PathTrouble::NotFolder:
        return formatMessage(MessageId::PathIsNotAFolder, {name});
    case PathTrouble::NotRegular:
        return formatMessage(MessageId::PathIsNotARegularFile, {name});
    case PathTrouble::LinkLoop:
        return formatMessage(MessageId::PathLinkLoop, {name});
    case PathTrouble::Unreadable:
        break;
    }
    // Unreadable breaks out of the switch to reach this line, and its message also carries
    // std::strerror of the error number the check recorded.
    return formatMessage(MessageId::PathUnreadable, {name, std::strerror(check.error)});
}

} // namespace glyphscope
