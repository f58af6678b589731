#include "platform/SafeFileWrite.h"

#include "platform/Error.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphscope {

namespace fs = std::filesystem;

namespace {

std::string systemText(int error) {
    return std::strerror(error);
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting whether the last writes reached the file.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// A new temporary file beside target, removed at the end unless it was moved into place.
class TemporaryBeside {
public:
    explicit TemporaryBeside(const fs::path& target) {
        static std::atomic<unsigned> counter{0};
        path_ = target.string() + ".part" + std::to_string(::getpid()) + "-" +
                std::to_string(counter.fetch_add(1));
    }
    ~TemporaryBeside() {
        if (!placed_)
            ::unlink(path_.c_str());
    }
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;
    const fs::path& path() const { return path_; }
    void placed() { placed_ = true; }

private:
    fs::path path_;
    bool placed_ = false;
};

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

// Moves temporary to target without replacing a file that is there. A hard link fails when the
// name is taken; file systems without links fall back to a check followed by a rename.
int placeWithoutReplacing(const fs::path& temporary, const fs::path& target) {
    if (::link(temporary.c_str(), target.c_str()) == 0)
        return 0;
    if (errno == EEXIST)
        return EEXIST;
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0)
        return EEXIST;
    return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
}

} // namespace

FileCopyOutcome copyFileSafely(const fs::path& source, const fs::path& target,
                               bool replaceExisting) {
    struct stat existing {};
    if (!replaceExisting && ::lstat(target.c_str(), &existing) == 0)
        return {CopyResult::TargetExists, {}};

    Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        return {CopyResult::Failed, systemText(errno)};
    struct stat facts {};
    if (::fstat(in.get(), &facts) != 0)
        return {CopyResult::Failed, systemText(errno)};
    if (!S_ISREG(facts.st_mode))
        return {CopyResult::Failed, systemText(EINVAL)};

    TemporaryBeside temporary(target);
    Descriptor out(::open(temporary.path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (out.get() < 0)
        return {CopyResult::Failed, systemText(errno)};
    std::array<char, 1 << 16> buffer;
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {CopyResult::Failed, systemText(errno)};
        if (got == 0)
            break;
        if (!writeAll(out.get(), buffer.data(), std::size_t(got)))
            return {CopyResult::Failed, systemText(errno ? errno : ENOSPC)};
    }
    ::fchmod(out.get(), facts.st_mode & 0777);
    if (::fsync(out.get()) != 0 || !out.close())
        return {CopyResult::Failed, systemText(errno)};

    if (replaceExisting) {
        if (::rename(temporary.path().c_str(), target.c_str()) != 0)
            return {CopyResult::Failed, systemText(errno)};
        temporary.placed();
        return {CopyResult::Copied, {}};
    }
    const int error = placeWithoutReplacing(temporary.path(), target);
    if (error == EEXIST)
        return {CopyResult::TargetExists, {}};
    if (error != 0)
        return {CopyResult::Failed, systemText(error)};
    // A hard link leaves the temporary name behind, a rename does not; both are fine to unlink.
    return {CopyResult::Copied, {}};
}

void writeFileSafely(const fs::path& path, std::string_view content) {
    writeFileSafely(path, [content](const FilePieceWriter& write) { write(content); });
}

void writeFileSafely(const fs::path& path,
                     const std::function<void(const FilePieceWriter&)>& produce) {
    auto fail = [&](int error) {
        return Error(ErrorKind::Io, path.string() + ": " + systemText(error));
    };
    // A file that is a link (a settings file kept with a user's other dotfiles) stays a link:
    // its target is the file replaced.
    struct stat link {};
    const bool linked = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    std::error_code ec;
    const fs::path target = linked ? fs::weakly_canonical(path, ec) : path;
    if (ec)
        throw fail(ec.value());

    TemporaryBeside temporary(target);
    Descriptor out(::open(temporary.path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (out.get() < 0)
        throw fail(errno);
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0)
        ::fchmod(out.get(), old.st_mode & 07777); // the replaced file's permissions stay
    produce([&](std::string_view piece) {
        if (!writeAll(out.get(), piece.data(), piece.size()))
            throw fail(errno ? errno : ENOSPC);
    });
    if (::fsync(out.get()) != 0)
        throw fail(errno);
    if (!out.close())
        throw fail(errno);
    if (::rename(temporary.path().c_str(), target.c_str()) != 0)
        throw fail(errno);
    temporary.placed();
}

} // namespace glyphscope
