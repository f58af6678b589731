#pragma once

// The full build: scans every chosen root with all its subfolders, appending one record per
// candidate font file to an empty database (rebuildDatabase builds beside the old file and
// puts the new one in its place only when the build is complete).

#include "engine/common/JobControl.h"
#include "engine/common/OrderedWorkers.h"
#include "engine/common/UnreadableFolders.h"
#include "engine/fontdb/CompRec.h"
#include "engine/fontdb/DatabaseBuildView.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace glyphscope {

class DatabaseFile;
class FontRegistry;

struct BuildResult {
    int records = 0;                     // records written
    int files = 0;                       // files examined on all roots (folders not counted)
    UnreadableFolders unreadableFolders; // folders (roots included) that could not be listed
    int refusedPaths = 0;                // candidates whose path is too long for a record
};

// "Database created successfully!" and the counts of a finished build, one per line; the
// folders that could not be read and the paths left out are named only when there are some.
std::string buildResultMessage(const BuildResult& result);
// Why a build that found no font file left the database as it was, naming the folders that
// could not be read.
std::string emptyBuildMessage(const BuildResult& result, bool rootsChosen);

class DatabaseBuilder {
public:
    // marker: where the interrupted-build marker is written when cberror is on. With jobs
    // above 1 the font files are read on that many worker threads, each with a registry of
    // its own, and written in the order they were found, so the file is the same as one thread
    // makes; a file examined under the marker is read alone, so the marker names the file a
    // crash happened in.
    DatabaseBuilder(DatabaseFile& database, FontRegistry& registry, JobControl& job,
                    DatabaseBuildView& view, std::filesystem::path marker, int jobs = 1);
    ~DatabaseBuilder();

    // Empties the database and scans each root that is ready (DiskInDrive); a root that is
    // not is counted as unreadable. The stop is polled at every folder entry; a stop answered
    // with No throws OperationAborted after every level has unwound; a failed write throws
    // DatabaseWriteError.
    BuildResult buildDatabase(const std::vector<std::filesystem::path>& roots);

    // One folder level: every entry is examined inside a guard that swallows its errors
    // (a broken font) except the user's stop and a failed write of the database; subfolders
    // are scanned when subDirFlag is set.
    void CreateCompdatabase(const std::string& path, bool subDirFlag);

    int recordsWritten() const { return records_; }
    int filesExamined() const { return files_; } // on the current root

private:
    void scanFolder(std::string path, bool subDirFlag);
    void examineCandidate(const std::string& folder, const std::string& name,
                          const DatabaseBuildSettings& settings);
    void write(const CompRecValues& record);
    // Writes the records of the workers that are due; a failed write loses only its record.
    void writeFinished(bool waitForAll);
    // Writes the records of every file handed to the workers, also after a stop: a file
    // examined before the stop has its record, as on one thread.
    void writeHandedOut();

    DatabaseFile& database_;
    FontRegistry& registry_;
    JobControl& job_;
    DatabaseBuildView& view_;
    std::filesystem::path marker_;
    std::string root_; // the root being scanned, as the caller gave it
    int records_ = 0;
    int files_ = 0;
    UnreadableFolders unreadableFolders_;
    int refusedPaths_ = 0;
    std::vector<std::unique_ptr<FontRegistry>> registries_; // one per worker
    std::unique_ptr<OrderedWorkers<std::string, CompRecValues>> workers_;
};

// A full build that never loses the old database: every root must be an existing folder
// (InvalidArgument otherwise, before anything is written); the new database is built beside
// databasePath and renamed over it only when the build ends normally. A stop
// (OperationAborted) or a failed write (DatabaseWriteError, with the system's reason) leaves
// the old file as it was, and so does a build that finds no font file at all (no root, nothing
// readable): it throws Error (InvalidArgument) with emptyBuildMessage, since an empty database
// is never what a user building one wants. jobs: as for DatabaseBuilder.
BuildResult rebuildDatabase(const std::filesystem::path& databasePath, FontRegistry& registry,
                            JobControl& job, DatabaseBuildView& view,
                            const std::filesystem::path& marker,
                            const std::vector<std::filesystem::path>& roots, int jobs = 1);

} // namespace glyphscope
