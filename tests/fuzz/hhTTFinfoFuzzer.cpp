// Feeds arbitrary bytes to the naming-table reader as a font file. The reader must end every
// input with ErrorNum 0 or 100 or with an input/output error, never read outside its buffers.

#include "matching/hhTTFinfo.h"
#include "platform/Error.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The input lives in an in-memory file that the reader opens by its /proc path like any other.
class MemoryFile {
public:
    MemoryFile() : fd_(memfd_create("hhTTFinfo-input", 0)) {
        if (fd_ < 0)
            std::abort();
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~MemoryFile() { close(fd_); }

    const std::string& write(const std::uint8_t* data, std::size_t size) {
        if (ftruncate(fd_, 0) != 0 || pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size))
            std::abort();
        return path_;
    }

private:
    int fd_;
    std::string path_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    const std::string& path = file.write(data, size);
    glyphscope::tTTFList record;
    std::uint16_t errorNum = 0;
    try {
        glyphscope::ThhTTFinfo().GetTTFinfo(path, &record, errorNum);
    } catch (const glyphscope::Error& error) {
        if (error.kind() != glyphscope::ErrorKind::Io)
            std::abort();
        return 0;
    }
    if (errorNum != 0 && errorNum != 100)
        std::abort();
    return 0;
}
