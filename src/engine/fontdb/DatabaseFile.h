#pragma once

// CBase.DAT: a headerless sequence of 293-byte records, kept open for reading (and writing).

#include "engine/fontdb/CompRec.h"
#include "platform/Error.h"

#include <filesystem>
#include <memory>
#include <span>

namespace glyphscope {

// A write to the database failed (a full disk, a file-size limit). Unlike the failure of one
// font file it ends a build or an add: every later record would fail the same way.
class DatabaseWriteError : public Error {
public:
    explicit DatabaseWriteError(const std::string& message) : Error(ErrorKind::Io, message) {}
};

enum class DatabaseAccess {
    ReadOnly,  // listing, counting and searching: a read-only file works, a missing one is empty
    ReadWrite, // adding records: the file is created empty when it is missing
};

// The open database file. Every open, size query, read, write and delete is checked; a
// failure throws Error(ErrorKind::Io) with the path and the system's error text. Anything but
// a regular file (a FIFO, a device) is refused before it is read.
class DatabaseFile {
public:
    // The folder must exist.
    explicit DatabaseFile(std::filesystem::path path,
                          DatabaseAccess access = DatabaseAccess::ReadWrite);
    ~DatabaseFile();
    DatabaseFile(const DatabaseFile&) = delete;
    DatabaseFile& operator=(const DatabaseFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Whole records in the file; a trailing partial record is not counted. A file of more
    // records than an int holds (a huge sparse file) counts as INT_MAX.
    int recordCount() const;
    // Record n (0-based); n outside 0..recordCount()-1 is an Io error.
    CompRecValues read(int n) const;
    // Reads the raw bytes of up to out.size() whole records from record first on into out;
    // returns how many it read (fewer at the end of the file).
    int readRecords(int first, std::span<TCompRec::Bytes> out) const;
    // Appends a record made from values at recordCount() * 293, so a trailing partial
    // record is overwritten rather than shifting every later record. A failed write cuts the
    // file back to its whole records and throws DatabaseWriteError.
    void WriteNewCompRec(const CompRecValues& values);
    // Forces the records written so far onto the disk; DatabaseWriteError when that fails.
    void flush();
    // Empties the database: closes, deletes and recreates the file.
    void deletecompareDatabase();
    // Opens the file at path() again when another file has taken its place (a build renames
    // the new database over the old one, perhaps from another process); true when it did.
    bool reopenIfReplaced();
    // Closes the file; later calls other than deletecompareDatabase fail.
    void close();
    bool isOpen() const { return fd_ >= 0; }

private:
    void open();
    int checkedFd() const;
    [[noreturn]] void fail(const char* what) const;
    [[noreturn]] void failWrite(int code) const;

    std::filesystem::path path_;
    DatabaseAccess access_;
    int fd_ = -1;
    bool absent_ = false; // read-only and no file at path: an empty database
};

// A new database written beside an old one, put in its place only when it is complete: the
// old file stays whole, byte for byte, when the build is stopped, fails or the process dies.
class DatabaseReplacement {
public:
    // Creates an empty file next to target (in the same folder, so the rename stays on one
    // file system), locked for as long as this lives. New files that earlier builds left
    // behind when they were killed, which no running build holds locked, are removed first.
    // Io error when the folder cannot be written.
    explicit DatabaseReplacement(const std::filesystem::path& target);
    // Removes the new file unless it was committed.
    ~DatabaseReplacement();
    DatabaseReplacement(const DatabaseReplacement&) = delete;
    DatabaseReplacement& operator=(const DatabaseReplacement&) = delete;

    DatabaseFile& database() { return *database_; }
    // Flushes the new file and renames it over target. DatabaseWriteError (the old file
    // untouched) when either fails.
    void commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int lock_ = -1; // an open descriptor of the new file holding its lock
    std::unique_ptr<DatabaseFile> database_;
    bool committed_ = false;
};

} // namespace glyphscope
