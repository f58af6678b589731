#include "platform/FileContent.h"

#include "platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace glyphscope {

namespace {

constexpr std::size_t kBlock = 64 * 1024;
constexpr std::size_t kEnd = 4 * 1024; // the bytes of each end that endsHash reads

// A regular file open for reading, closed however the reading ends.
class ReadFile {
public:
    explicit ReadFile(const std::string& path) {
        std::string reason;
        fd_ = openRegularFile(path, O_RDONLY, 0, reason);
    }
    ~ReadFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ReadFile(const ReadFile&) = delete;
    ReadFile& operator=(const ReadFile&) = delete;

    bool open() const { return fd_ >= 0; }
    // Moves to offset bytes before the end, or to the start when the file is shorter.
    bool seekFromEnd(off_t offset) {
        const off_t size = ::lseek(fd_, 0, SEEK_END);
        return size >= 0 && ::lseek(fd_, size > offset ? size - offset : 0, SEEK_SET) >= 0;
    }
    // Fills buffer as far as the file goes; the bytes read (0 at the end), -1 on a failure.
    long fill(std::vector<unsigned char>& buffer) {
        std::size_t got = 0;
        while (got < buffer.size()) {
            const ssize_t n = ::read(fd_, buffer.data() + got, buffer.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return -1;
            if (n == 0)
                break;
            got += std::size_t(n);
        }
        return long(got);
    }

private:
    int fd_ = -1;
};

} // namespace

std::optional<std::uint64_t> endsHash(const std::string& path) {
    ReadFile file(path);
    if (!file.open())
        return std::nullopt;
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    std::vector<unsigned char> buffer(kEnd);
    for (const bool head : {true, false}) {
        if (!head && !file.seekFromEnd(off_t(kEnd)))
            return std::nullopt;
        const long n = file.fill(buffer);
        if (n < 0)
            return std::nullopt;
        for (long i = 0; i < n; ++i)
            hash = (hash ^ buffer[std::size_t(i)]) * 0x100000001b3ULL;
    }
    return hash;
}

bool sameContent(const std::string& a, const std::string& b) {
    ReadFile first(a);
    ReadFile second(b);
    if (!first.open() || !second.open())
        return false;
    std::vector<unsigned char> left(kBlock);
    std::vector<unsigned char> right(kBlock);
    for (;;) {
        const long n = first.fill(left);
        const long m = second.fill(right);
        if (n < 0 || n != m || std::memcmp(left.data(), right.data(), std::size_t(n)) != 0)
            return false;
        if (n < long(left.size()))
            return true;
    }
}

} // namespace glyphscope
