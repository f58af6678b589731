/*
 * Opens a picture through openRegularFile, then wraps the descriptor in a stdio stream owned by
 * PictureFile, so decoders get a FILE* that closes itself.
 */
#include "platform/PictureFile.h"

#include "platform/FileSystem.h"
#include "platform/ImageDecodeError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace glyphscope {

PictureFile openPictureFile(const std::string& path) {
    std::string reason;
    const int fd = openRegularFile(path, O_RDONLY, 0, reason);
    if (fd < 0)
        throw imageDecodeError(path, reason);
    PictureFile file(::fdopen(fd, "rb"));
    if (!file) {
        // The reason is captured before close, which may change errno. The descriptor must be
        // closed here because no stream owns it yet.
        reason = std::strerror(errno);
        ::close(fd);
        throw imageDecodeError(path, reason);
    }
    return file;
}

} // namespace glyphscope
