/*
 * Says why a path cannot be used as a file or a folder. stat (which follows symlinks) finds
 * whether the path is there and what kind of object it is, and the kind is checked against the
 * intended use. An actual opendir or open then proves that it can be read, and failedWith turns
 * any errno into a PathTrouble.
 */
#include "platform/PathTrouble.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphscope {

namespace {

PathCheck failedWith(int error) {
    // ENOTDIR means some component of the path is not a folder, so nothing is there either.
    if (error == ENOENT || error == ENOTDIR)
        return {PathTrouble::Missing, error};
    if (error == ELOOP)
        return {PathTrouble::LinkLoop, error};
    return {PathTrouble::Unreadable, error};
}

} // namespace

PathCheck checkPath(const std::filesystem::path& path, PathUse use) {
    struct stat info {};
    // Failures here, such as ENOENT, ELOOP or EACCES on a parent folder, go through failedWith.
    if (::stat(path.c_str(), &info) != 0)
        return failedWith(errno);
    if (use == PathUse::Folder) {
        if (!S_ISDIR(info.st_mode))
            return {PathTrouble::NotFolder, 0};
        DIR* folder = ::opendir(path.c_str());
        if (!folder)
            return failedWith(errno);
        ::closedir(folder);
        return {};
    }
    if (S_ISDIR(info.st_mode))
        return {PathTrouble::IsFolder, 0};
    if (!S_ISREG(info.st_mode))
        return {PathTrouble::NotRegular, 0};
    // Only an open tells whether the permissions (or an access control list) let it be read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failedWith(errno);
    ::close(fd);
    return {};
}

} // namespace glyphscope
