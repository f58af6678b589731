/*
 * Keeps the database file as one POSIX descriptor and reads and appends fixed-size records by
 * offset with pread and pwrite, so no file position is shared between calls. Every failure becomes
 * an Io Error built by fail.
 */
#include "fontdb/DatabaseFile.h"

#include "platform/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphscope {

namespace {

constexpr off_t kRecordSize = static_cast<off_t>(TCompRec::kSize);

} // namespace

DatabaseFile::DatabaseFile(std::filesystem::path path) : path_(std::move(path)) {
    open();
}

DatabaseFile::~DatabaseFile() {
    close();
}

void DatabaseFile::fail(const char* what) const {
    // errno is saved first, since building the message can change it.
    const int code = errno;
    throw Error(ErrorKind::Io, std::string("Cannot ") + what + " \"" + path_.string() +
                                   "\": " + std::strerror(code));
}

void DatabaseFile::open() {
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0)
        fail("open");
}

void DatabaseFile::close() {
    if (fd_ >= 0)
        ::close(fd_);
    // fd_ is set to -1 whether or not it was open, so closing twice does nothing and later use
    // fails in checkedFd as "Cannot use" with EBADF.
    fd_ = -1;
}

int DatabaseFile::checkedFd() const {
    if (fd_ < 0) {
        errno = EBADF;
        fail("use");
    }
    return fd_;
}

int DatabaseFile::recordCount() const {
    struct stat info {};
    if (::fstat(checkedFd(), &info) != 0)
        fail("read the size of");
    // Integer division drops a trailing partial record: a 600-byte file holds 2 records (586
    // bytes) and 14 stray bytes.
    return static_cast<int>(info.st_size / kRecordSize);
}

CompRecValues DatabaseFile::read(int n) const {
    const int fd = checkedFd();
    const auto outside = [&] {
        return Error(ErrorKind::Io, "Cannot read \"" + path_.string() + "\": record " +
                                        std::to_string(n) + " is beyond the end of the file");
    };
    if (n < 0)
        throw outside();
    TCompRec record;
    // The offset is widened to off_t before multiplying, so a large n does not overflow int;
    // record 2 starts at byte 586.
    const ssize_t got =
        ::pread(fd, record.bytes().data(), TCompRec::kSize, static_cast<off_t>(n) * kRecordSize);
    if (got < 0)
        fail("read");
    // A short read means n is at or past recordCount(), and it is reported the same way as a
    // negative n.
    if (got != static_cast<ssize_t>(TCompRec::kSize))
        throw outside();
    return record.values();
}

void DatabaseFile::WriteNewCompRec(const CompRecValues& values) {
    TCompRec record;
    record.SetCompRecVals(values);
    // The size is queried for each write, so each append lands just after the last whole record.
    const off_t at = static_cast<off_t>(recordCount()) * kRecordSize;
    const ssize_t written = ::pwrite(checkedFd(), record.bytes().data(), TCompRec::kSize, at);
    if (written < 0)
        fail("write");
    if (written != static_cast<ssize_t>(TCompRec::kSize)) {
        errno = ENOSPC; // a short write means the device is full
        fail("write");
    }
}

void DatabaseFile::deletecompareDatabase() {
    close();
    // A missing file is not an error; open then recreates it empty.
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT)
        fail("delete");
    open();
}

} // namespace glyphscope
