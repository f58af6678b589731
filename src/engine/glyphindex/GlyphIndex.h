#pragma once

// The glyph-signature index of one font source, kept in a file of its own: installed fonts and
// each font folder (with or without its tree) in the cache folder, a font database beside its
// database file. A file per source, so that a search reads and writes only its own fonts, and
// searches of two sources never undo each other's updates.
//
// Written like the database: the whole index goes to a temporary file beside the old one, which
// is then renamed over it, so a reader sees the old index or the new one, never a part. Two
// processes that update one index at once each write a whole file; the last rename wins, and the
// files the other one read are read again by the next search (last writer wins, nothing is
// corrupted).

#include "engine/common/JobControl.h"
#include "engine/glyphindex/IndexedFace.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace glyphscope {

struct MatchingRunSource;

// Where the index of a source is kept.
std::filesystem::path indexFileFor(const MatchingRunSource& source);
// Where the index of a database file is kept: beside it.
std::filesystem::path databaseIndexFile(const std::filesystem::path& databaseFile);

struct IndexUpdate {
    int files = 0; // font files the index now covers
    int read = 0;  // of them read anew: new or changed since they were indexed
    int faces = 0; // faces the index holds for them
    bool stopped = false;
};

class GlyphIndex {
public:
    // Reads the index file; a missing, foreign, damaged or truncated one gives what could be
    // trusted of it (perhaps nothing), and is written anew by the next save.
    explicit GlyphIndex(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }

    // Makes the index cover exactly files: an entry whose file has kept its size and modification
    // time stays, a new or changed file is read (on jobs threads), the entries of other files
    // are dropped. Progress and stop through control; a stop keeps what was read so far.
    IndexUpdate update(const std::vector<std::string>& files, int jobs, JobControl& control);

    // Writes the index when it changed since it was read; false when it could not be written
    // (the old file is then kept as it was).
    bool save();

    // The entry of a file, or nullptr.
    const IndexEntry* entry(const std::string& path) const;
    std::size_t size() const { return entries_.size(); }

private:
    std::filesystem::path file_;
    std::unordered_map<std::string, IndexEntry> entries_;
    bool changed_ = false;
};

// Brings the index of the database file up to its every file and writes it: what a database
// build does, so that the first search over it need not. False when it could not be written.
bool refreshDatabaseIndex(const std::filesystem::path& databaseFile, int jobs, JobControl& control);

} // namespace glyphscope
