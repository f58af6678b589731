#include "engine/fontdb/DatabaseFile.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphscope {

namespace {

constexpr off_t kRecordSize = static_cast<off_t>(TCompRec::kSize);

std::string replacementPrefix(const std::filesystem::path& target) {
    return target.filename().string() + ".new-";
}

// Removes the new files of builds that died before they could finish (killed, or the machine
// went down): a running build holds a lock on its own, which a dead one no longer does.
void removeAbandonedReplacements(const std::filesystem::path& target) {
    const std::string prefix = replacementPrefix(target);
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    for (const FolderEntry& entry : listFolder(folder)) {
        if (entry.name.size() != prefix.size() + 6 || entry.name.rfind(prefix, 0) != 0)
            continue;
        const std::filesystem::path path = folder / entry.name;
        std::string reason;
        const int fd = openRegularFile(path, O_RDONLY, 0, reason);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
}

} // namespace

DatabaseFile::DatabaseFile(std::filesystem::path path, DatabaseAccess access)
    : path_(std::move(path)), access_(access) {
    open();
}

DatabaseFile::~DatabaseFile() {
    close();
}

void DatabaseFile::fail(const char* what) const {
    const int code = errno;
    throw Error(ErrorKind::Io, std::string("Cannot ") + what + " \"" + path_.string() +
                                   "\": " + std::strerror(code));
}

void DatabaseFile::failWrite(int code) const {
    throw DatabaseWriteError("Cannot write \"" + path_.string() + "\": " + std::strerror(code));
}

void DatabaseFile::open() {
    const bool readOnly = access_ == DatabaseAccess::ReadOnly;
    std::string reason;
    // A refused file that is not regular leaves errno as it was: an ENOENT left over from an
    // earlier call (a library's start-up looking for its files) must not make it "absent".
    errno = 0;
    fd_ = openRegularFile(path_, readOnly ? O_RDONLY : O_RDWR | O_CREAT, 0644, reason);
    absent_ = fd_ < 0 && readOnly && errno == ENOENT;
    if (fd_ < 0 && !absent_)
        throw Error(ErrorKind::Io, "Cannot open \"" + path_.string() + "\": " + reason);
}

void DatabaseFile::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    absent_ = false;
}

int DatabaseFile::checkedFd() const {
    if (fd_ < 0) {
        errno = EBADF;
        fail("use");
    }
    return fd_;
}

int DatabaseFile::recordCount() const {
    if (absent_)
        return 0;
    struct stat info {};
    if (::fstat(checkedFd(), &info) != 0)
        fail("read the size of");
    return static_cast<int>(
        std::min<off_t>(info.st_size / kRecordSize, std::numeric_limits<int>::max()));
}

CompRecValues DatabaseFile::read(int n) const {
    const auto outside = [&] {
        return Error(ErrorKind::Io, "Cannot read \"" + path_.string() + "\": record " +
                                        std::to_string(n) + " is beyond the end of the file");
    };
    if (n < 0 || absent_)
        throw outside();
    const int fd = checkedFd();
    TCompRec record;
    const ssize_t got =
        ::pread(fd, record.bytes().data(), TCompRec::kSize, static_cast<off_t>(n) * kRecordSize);
    if (got < 0)
        fail("read");
    if (got != static_cast<ssize_t>(TCompRec::kSize))
        throw outside();
    return record.values();
}

int DatabaseFile::readRecords(int first, std::span<TCompRec::Bytes> out) const {
    static_assert(sizeof(TCompRec::Bytes) == TCompRec::kSize, "records lie end to end in out");
    if (first < 0 || absent_ || out.empty())
        return 0;
    const int fd = checkedFd();
    const off_t start = static_cast<off_t>(first) * kRecordSize;
    auto* bytes = reinterpret_cast<std::uint8_t*>(out.data());
    const std::size_t wanted = out.size() * TCompRec::kSize;
    std::size_t got = 0;
    while (got < wanted) {
        const ssize_t read =
            ::pread(fd, bytes + got, wanted - got, start + static_cast<off_t>(got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            fail("read");
        if (read == 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    return static_cast<int>(got / TCompRec::kSize);
}

void DatabaseFile::WriteNewCompRec(const CompRecValues& values) {
    TCompRec record;
    record.SetCompRecVals(values);
    const int fd = checkedFd();
    const off_t at = static_cast<off_t>(recordCount()) * kRecordSize;
    // A short write is retried for the rest, so that a failure carries the system's reason
    // (a full disk, a size limit) rather than a guess.
    std::size_t done = 0;
    int code = 0;
    while (done < TCompRec::kSize) {
        const ssize_t written = ::pwrite(fd, record.bytes().data() + done, TCompRec::kSize - done,
                                         at + static_cast<off_t>(done));
        if (written <= 0) {
            code = written < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    if (done == TCompRec::kSize)
        return;
    // A part of a record must not stay behind: the file is cut back to its whole records.
    if (::ftruncate(fd, at) != 0) {
        // Nothing more can be done; every open still counts whole records only.
    }
    failWrite(code);
}

void DatabaseFile::flush() {
    if (::fsync(checkedFd()) != 0)
        failWrite(errno);
}

void DatabaseFile::deletecompareDatabase() {
    close();
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT)
        fail("delete");
    open();
}

bool DatabaseFile::reopenIfReplaced() {
    struct stat now {};
    const bool present = ::stat(path_.c_str(), &now) == 0;
    struct stat held {};
    const bool holding = fd_ >= 0 && ::fstat(fd_, &held) == 0;
    if (present == holding &&
        (!holding || (now.st_dev == held.st_dev && now.st_ino == held.st_ino)))
        return false;
    if (!present && access_ == DatabaseAccess::ReadWrite)
        return false; // keep what is open rather than create an empty file behind a user's back
    close();
    open();
    return true;
}

DatabaseReplacement::DatabaseReplacement(const std::filesystem::path& target) : target_(target) {
    removeAbandonedReplacements(target);
    std::string pattern;
    // The lock goes with the process. Another build's clean-up may take the new file for an
    // abandoned one in the moment before it is locked: then it is made anew.
    for (bool kept = false; !kept;) {
        pattern = (target.parent_path() / (replacementPrefix(target) + "XXXXXX")).string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            throw Error(ErrorKind::Io, "Cannot write a new database beside \"" + target.string() +
                                           "\": " + std::strerror(errno));
        ::fchmod(fd, 0644);
        struct stat facts {};
        kept = ::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &facts) == 0 && facts.st_nlink > 0;
        if (kept)
            lock_ = fd;
        else
            ::close(fd);
    }
    temporary_ = pattern;
    database_ = std::make_unique<DatabaseFile>(temporary_);
}

DatabaseReplacement::~DatabaseReplacement() {
    database_.reset();
    if (!committed_)
        ::unlink(temporary_.c_str());
    ::close(lock_);
}

void DatabaseReplacement::commit() {
    database_->flush();
    database_->close();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw DatabaseWriteError("Cannot replace \"" + target_.string() +
                                 "\": " + std::strerror(errno));
    committed_ = true;
}

} // namespace glyphscope
