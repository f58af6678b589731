/*
 * Walks the chosen roots folder by folder and appends one database record per accepted font file.
 * It counts files, records, unreadable folders and refused paths in members that buildDatabase
 * resets and then returns. scanFolder recurses into subfolders and passes each candidate to
 * examineCandidate. That either submits the file to the ordered workers and writes the records
 * they have finished, or first writes every handed-out record and then reads the file on this
 * thread. rebuildDatabase runs the build against a replacement file and commits it only when at
 * least one record was written.
 */
#include "engine/fontdb/DatabaseBuilder.h"

#include "engine/common/Messages.h"
#include "engine/fontdb/BuildMarker.h"
#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontdb/FontRecord.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/FontRegistry.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace glyphscope {

namespace {

// Deletes the marker when the candidate's examination ends, however it ends.
class MarkerGuard {
public:
    // The marker is written before the file is read, so a crash during the read leaves it naming
    // that file; a null path writes and deletes nothing.
    MarkerGuard(const std::filesystem::path* marker, const std::string& fontPath)
        : marker_(marker) {
        if (marker_)
            writeInterruptedBuildMarker(*marker_, fontPath);
    }
    ~MarkerGuard() {
        if (marker_)
            deleteInterruptedBuildMarker(*marker_);
    }
    MarkerGuard(const MarkerGuard&) = delete;
    MarkerGuard& operator=(const MarkerGuard&) = delete;

private:
    const std::filesystem::path* marker_;
};

} // namespace

DatabaseBuilder::DatabaseBuilder(DatabaseFile& database, FontRegistry& registry, JobControl& job,
                                 DatabaseBuildView& view, std::filesystem::path marker, int jobs)
    : database_(database), registry_(registry), job_(job), view_(view), marker_(std::move(marker)) {
    // With jobs of 1 or less no workers exist and every file is read here with registry; jobs 4
    // makes four registries and three worker threads.
    if (jobs <= 1)
        return;
    for (int i = 0; i < jobs; ++i)
        registries_.push_back(std::make_unique<FontRegistry>());
    // The building thread takes its turn at the work: one worker thread fewer than jobs.
    workers_ = std::make_unique<OrderedWorkers<std::string, CompRecValues>>(
        std::size_t(jobs - 1), [this](std::size_t worker, const std::string& fontPath) {
            // Each call reads with the registry chosen by the worker's index, not with the
            // builder's own registry.
            return describeFontFile(*registries_[worker], fontPath, FaceNaming::FullBuild);
        });
}

DatabaseBuilder::~DatabaseBuilder() = default;

std::string emptyBuildMessage(const BuildResult& result, bool rootsChosen) {
    if (!rootsChosen)
        return std::string(messageText(MessageId::DatabaseKeptNothingChosen));
    std::string text(messageText(MessageId::DatabaseKeptNoFonts));
    if (result.unreadableFolders.any())
        text += "\n" + result.unreadableFolders.text();
    return text;
}

std::string buildResultMessage(const BuildResult& result) {
    std::string text = std::string(messageText(MessageId::DatabaseCreated)) + "\n" +
                       formatMessage(MessageId::BuildCounts, {std::to_string(result.records),
                                                              std::to_string(result.files)});
    if (result.unreadableFolders.any())
        text += "\n" + result.unreadableFolders.text();
    if (result.refusedPaths > 0)
        text += "\n" + formatMessage(MessageId::PathsTooLong,
                                     {std::to_string(result.refusedPaths),
                                      std::to_string(TCompRec::kFilePath.capacity)});
    return text;
}

BuildResult DatabaseBuilder::buildDatabase(const std::vector<std::filesystem::path>& roots) {
    // Resetting the counters makes a second call report only its own build; the database is
    // emptied before the first root is scanned.
    records_ = 0;
    files_ = 0;
    unreadableFolders_ = {};
    refusedPaths_ = 0;
    BuildResult result;
    database_.deletecompareDatabase();
    for (const std::filesystem::path& root : roots) {
        if (DiskInDrive(root))
            CreateCompdatabase(root.string(), true);
        else
            unreadableFolders_.note(root.string());
        // files_ holds only the current root's count (filesExamined), so it is added to the total
        // and cleared after each root, while records_ accumulates over all roots.
        result.files += files_;
        files_ = 0;
    }
    result.records = records_;
    result.unreadableFolders = unreadableFolders_;
    result.refusedPaths = refusedPaths_;
    return result;
}

BuildResult rebuildDatabase(const std::filesystem::path& databasePath, FontRegistry& registry,
                            JobControl& job, DatabaseBuildView& view,
                            const std::filesystem::path& marker,
                            const std::vector<std::filesystem::path>& roots, int jobs) {
    // Every root is checked before the replacement file is created, so a bad root throws with no
    // file touched. A path that exists but is not a folder reports ENOTDIR; otherwise the stat
    // error is reported.
    for (const std::filesystem::path& root : roots) {
        struct stat info {};
        const bool found = ::stat(root.c_str(), &info) == 0;
        if (!found || !S_ISDIR(info.st_mode))
            throw Error(ErrorKind::InvalidArgument,
                        "Cannot build the database from \"" + root.string() +
                            "\": " + std::strerror(found ? ENOTDIR : errno));
    }
    DatabaseReplacement replacement(databasePath);
    DatabaseBuilder builder(replacement.database(), registry, job, view, marker, jobs);
    const BuildResult result = builder.buildDatabase(roots);
    // Throwing here skips commit, so the replacement's destructor deletes the new file and the old
    // database stays as it was.
    if (result.records == 0)
        throw Error(ErrorKind::InvalidArgument, emptyBuildMessage(result, !roots.empty()));
    replacement.commit();
    return result;
}

void DatabaseBuilder::CreateCompdatabase(const std::string& path, bool subDirFlag) {
    root_ = path;
    std::error_code error;
    // If absolute fails, the path is scanned as given; otherwise it is made absolute and
    // normalized, so the folders shown and the paths stored are full paths.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    try {
        scanFolder(error ? path : absolute.lexically_normal().string(), subDirFlag);
    } catch (const OperationAborted&) {
        // These records are written before the rethrow, so files handed out before the stop keep
        // their records.
        writeHandedOut();
        throw;
    }
    writeHandedOut();
}

void DatabaseBuilder::write(const CompRecValues& record) {
    database_.WriteNewCompRec(record);
    ++records_;
}

// With waitForAll false, only records already finished are written; with true, every submitted
// file is awaited. write runs inside deliver's callback, so a DatabaseWriteError leaves through
// deliver.
void DatabaseBuilder::writeFinished(bool waitForAll) {
    workers_->deliver(
        [this](CompRecValues& record) {
            try {
                write(record);
            } catch (const DatabaseWriteError&) {
                throw; // a full disk ends the build, on any number of threads
            } catch (const std::exception&) {
                // As on one thread: a failure of this record loses it, not the build.
            }
        },
        waitForAll);
}

void DatabaseBuilder::writeHandedOut() {
    if (workers_)
        writeFinished(true);
}

void DatabaseBuilder::scanFolder(std::string path, bool subDirFlag) {
    // Entry paths are built by plain concatenation, so the folder must end in a slash: "fonts"
    // becomes "fonts/", and the entry "a.ttf" then gives "fonts/a.ttf".
    if (path.empty() || path.back() != '/')
        path += '/';
    bool readable = false;
    const std::vector<FolderEntry> entries = listFolder(path, &readable);
    if (!readable)
        unreadableFolders_.note(
            path); // a folder that vanished, is locked or whose path is too long
    for (const FolderEntry& entry : entries) {
        try {
            if (job_.stopRequested()) {
                // Yes passes over the entry at hand; the starter has taken its stop back.
                // Asked when the stop is requested: yes goes on with the next entry (the
                // starter takes its stop back), no ends the build.
                if (!job_.confirm(std::string(messageText(MessageId::DatabaseIncomplete))))
                    throw OperationAborted();
                continue;
            }
            view_.showProgress(ProgressLabel::ScanningDrive,
                               "Scanning drive: " + root_ + "  " + std::to_string(files_));
            view_.showProgress(ProgressLabel::RecordsCount,
                               "Records count: " + std::to_string(records_));
            // An exception escaping a subfolder's scan, other than a stop or a failed write, is
            // swallowed here. It skips only the rest of that subfolder.
            if (entry.kind == FolderEntry::Kind::Folder) {
                if (subDirFlag)
                    scanFolder(path + entry.name, subDirFlag);
                continue;
            }
            const DatabaseBuildSettings settings = view_.settings();
            if (entry.kind == FolderEntry::Kind::File &&
                isBuildCandidate(entry.name, entry.attributes, settings))
                examineCandidate(path, entry.name, settings);
            // Each non-folder entry that gets this far is counted, candidate or not; an entry
            // whose examination throws is not counted.
            ++files_;
        } catch (const OperationAborted&) {
            throw;
        } catch (const DatabaseWriteError&) {
            throw; // every later record would fail the same way
        } catch (const std::exception&) {
            // One broken entry must not end the build; its record may be missing.
        }
    }
}

void DatabaseBuilder::examineCandidate(const std::string& folder, const std::string& name,
                                       const DatabaseBuildSettings& settings) {
    const std::string fontPath = folder + name;
    // A path longer than the 200-byte field is counted and skipped, never stored cut.
    if (!fitsFilePathField(fontPath)) {
        ++refusedPaths_;
        return;
    }
    const auto showFile = [&] {
        view_.showProgress(ProgressLabel::Path, folder);
        view_.showProgress(ProgressLabel::FileName, "File name: " + name);
    };
    // Files go to the workers only while cberror is off; with it on, each file is read here alone,
    // so the marker names it.
    if (workers_ && !settings.cberror) {
        showFile();
        workers_->submit(fontPath);
        writeFinished(false);
        return;
    }
    // The records of the files before this one come first, and this file is read alone.
    writeHandedOut();
    // The guard lives until the function returns, so the marker is removed after the record is
    // written, or when describeFontFile or write throws.
    MarkerGuard marker(settings.cberror ? &marker_ : nullptr, fontPath);
    showFile();
    write(describeFontFile(registry_, fontPath, FaceNaming::FullBuild));
}

} // namespace glyphscope
