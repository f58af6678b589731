// Feeds arbitrary bytes to the database reader as CBase.DAT. Every whole record must read back,
// pass or fail the filter without reading outside the record, and write back unchanged; the
// trailing partial record must be ignored.

#include "fontdb/DatabaseFile.h"
#include "fontdb/FontFilter.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The input lives in an in-memory file that the reader opens by its /proc path.
class MemoryFile {
public:
    MemoryFile() : fd_(memfd_create("CBase-input", 0)) {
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
    using namespace glyphscope;
    static MemoryFile file;
    static const FontFilter filter;
    const DatabaseFile database(file.write(data, size));
    const int count = database.recordCount();
    if (count != static_cast<int>(size / TCompRec::kSize))
        std::abort();
    for (int i = 0; i < count; ++i) {
        const CompRecValues values = database.read(i);
        (void)filter.CompareFontFromDatabase(values);
        TCompRec rewritten;
        rewritten.SetCompRecVals(values);
        if (!(rewritten.values() == values))
            std::abort();
    }
    return 0;
}
