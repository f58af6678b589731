/*
 * Builds the font database by walking folders, describing each build candidate's font file and
 * appending its record through DatabaseFile. With more than one job, candidates are submitted to
 * ordered workers, each with its own FontRegistry, and finished records are written from the
 * scanning thread as they are handed back. With one job, or when settings.cberror is set, a file
 * is described on the calling thread. Before any file is described alone, every record handed out
 * earlier is written, and the abort path writes them too, so the records keep the scan's order.
 */
#include "fontdb/DatabaseBuilder.h"

#include "fontdb/BuildMarker.h"
#include "fontdb/DatabaseFile.h"
#include "fontdb/FontRecord.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/FontRegistry.h"

namespace glyphscope {

namespace {

// Deletes the marker when the candidate's examination ends, however it ends.
class MarkerGuard {
public:
    // With a null marker nothing is written or deleted. A non-null one names fontPath on disk for
    // as long as the guard lives, and the destructor removes it even when describing or writing
    // the file throws.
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

DatabaseBuilder::DatabaseBuilder(DatabaseFile& database, FontRegistry& registry,
                                 DatabaseBuildCallbacks& callbacks, std::filesystem::path marker,
                                 int jobs)
    : database_(database), registry_(registry), callbacks_(callbacks), marker_(std::move(marker)) {
    // One job, or a count of zero or less, leaves workers_ null, and every candidate is described
    // with registry_.
    if (jobs <= 1)
        return;
    // Each worker gets its own registry, indexed by the worker number the pool passes to the
    // lambda, so no two threads share one.
    for (int i = 0; i < jobs; ++i)
        registries_.push_back(std::make_unique<FontRegistry>());
    workers_ = std::make_unique<OrderedWorkers<std::string, CompRecValues>>(
        std::size_t(jobs), [this](std::size_t worker, const std::string& fontPath) {
            return describeFontFile(*registries_[worker], fontPath, FaceNaming::FullBuild);
        });
}

DatabaseBuilder::~DatabaseBuilder() = default;

BuildResult DatabaseBuilder::buildDatabase(const std::vector<std::filesystem::path>& roots) {
    records_ = 0;
    files_ = 0;
    BuildResult result;
    // The old records are dropped before the first root is scanned.
    database_.deletecompareDatabase();
    for (const std::filesystem::path& root : roots) {
        // A root whose drive holds no disk is skipped, and its file count adds zero.
        if (DiskInDrive(root))
            CreateCompdatabase(root.string(), true);
        callbacks_.processPendingEvents();
        // files_ counts the entries of one root for the progress text and is reset here; records_
        // keeps counting across every root.
        result.files += files_;
        files_ = 0;
    }
    result.records = records_;
    return result;
}

void DatabaseBuilder::CreateCompdatabase(const std::string& path, bool subDirFlag) {
    root_ = path;
    std::error_code error;
    // When absolute() fails, the path is scanned as given.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    try {
        scanFolder(error ? path : absolute.lexically_normal().string(), subDirFlag);
    } catch (const OperationAborted&) {
        // Records already submitted to the workers are written before the abort goes on, so a
        // stopped build keeps them.
        writeHandedOut();
        throw;
    }
    writeHandedOut();
}

void DatabaseBuilder::write(const CompRecValues& record) {
    database_.WriteNewCompRec(record);
    ++records_;
}

void DatabaseBuilder::writeFinished(bool waitForAll) {
    // waitForAll is true only from writeHandedOut, which must leave no submitted file unwritten.
    workers_->deliver(
        [this](CompRecValues& record) {
            try {
                write(record);
            } catch (const std::exception&) {
                // As on one thread: a failed write loses this record, not the build.
            }
        },
        waitForAll);
}

void DatabaseBuilder::writeHandedOut() {
    if (workers_)
        writeFinished(true);
}

void DatabaseBuilder::scanFolder(std::string path, bool subDirFlag) {
    // The trailing slash lets names be appended directly, both for subfolders and for fontPath.
    if (path.empty() || path.back() != '/')
        path += '/';
    for (const FolderEntry& entry : listFolder(path)) {
        try {
            callbacks_.processPendingEvents();
            // A stop asks for confirmation. Declining aborts the whole build through
            // OperationAborted, which the catch below passes on; accepting clears the request.
            if (callbacks_.stopRequested()) {
                if (!callbacks_.confirmContinue())
                    throw OperationAborted();
                callbacks_.clearStopRequest();
                continue;
            }
            callbacks_.showProgress(ProgressLabel::ScanningDrive,
                                    "Scanning drive: " + root_ + "  " + std::to_string(files_));
            callbacks_.showProgress(ProgressLabel::RecordsCount,
                                    "Records count: " + std::to_string(records_));
            // Folders are not counted in files_. They are descended into only when subDirFlag is
            // set.
            if (entry.kind == FolderEntry::Kind::Folder) {
                if (subDirFlag)
                    scanFolder(path + entry.name, subDirFlag);
                continue;
            }
            // Settings are read again for every entry, so a change made during the build applies
            // to the next file.
            const DatabaseBuildSettings settings = callbacks_.settings();
            if (entry.kind == FolderEntry::Kind::File &&
                isBuildCandidate(entry.name, entry.attributes, settings))
                examineCandidate(path, entry.name, settings);
            // files_ counts every non-folder entry reached, candidate or not; an entry that throws
            // is not counted.
            ++files_;
        } catch (const OperationAborted&) {
            throw;
        } catch (const std::exception&) {
            // One broken entry must not end the build; its record may be missing.
        }
    }
}

void DatabaseBuilder::examineCandidate(const std::string& folder, const std::string& name,
                                       const DatabaseBuildSettings& settings) {
    const std::string fontPath = folder + name;
    const auto showFile = [&] {
        callbacks_.showProgress(ProgressLabel::Path, folder);
        callbacks_.showProgress(ProgressLabel::FileName, "File name: " + name);
    };
    // With cberror set, every file is read alone under the marker, even when workers exist.
    if (workers_ && !settings.cberror) {
        showFile();
        workers_->submit(fontPath);
        // Finished records are written while the scan goes on, without waiting for this file.
        writeFinished(false);
        return;
    }
    // The records of the files before this one come first, and this file is read alone.
    writeHandedOut();
    MarkerGuard marker(settings.cberror ? &marker_ : nullptr, fontPath);
    showFile();
    write(describeFontFile(registry_, fontPath, FaceNaming::FullBuild));
}

} // namespace glyphscope
