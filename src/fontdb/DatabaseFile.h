#pragma once

// CBase.DAT: a headerless sequence of 293-byte records, kept open for reading and writing.

#include "fontdb/CompRec.h"

#include <filesystem>

namespace glyphscope {

// The open database file. Every open, size query, read, write and delete is checked; a
// failure throws Error(ErrorKind::Io) with the path and the system's error text.
class DatabaseFile {
public:
    // Opens the file for reading and writing, creating it empty when it is missing. The
    // folder must exist.
    explicit DatabaseFile(std::filesystem::path path);
    ~DatabaseFile();
    DatabaseFile(const DatabaseFile&) = delete;
    DatabaseFile& operator=(const DatabaseFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Whole records in the file; a trailing partial record is not counted.
    int recordCount() const;
    // Record n (0-based); n outside 0..recordCount()-1 is an Io error.
    CompRecValues read(int n) const;
    // Appends a record made from values at recordCount() * 293, so a trailing partial
    // record is overwritten rather than shifting every later record.
    void WriteNewCompRec(const CompRecValues& values);
    // Empties the database: closes, deletes and recreates the file.
    void deletecompareDatabase();
    // Closes the file; later calls other than deletecompareDatabase fail.
    void close();
    bool isOpen() const { return fd_ >= 0; }

private:
    void open();
    int checkedFd() const;
    [[noreturn]] void fail(const char* what) const;

    std::filesystem::path path_;
    int fd_ = -1;
};

} // namespace glyphscope
