/*
 * Runs one matching pass over a font source: the installed families, the font files below a
 * folder, or the records of a font database. MatchingRun::run builds a Pass, which walks the
 * source, asks the host for settings and for leave to go on, compares each candidate with the
 * sample through GlyphComparer and appends the matches to rows. The host stops a run by returning
 * false from continueRun, which throws OperationAborted out to run. run then marks the outcome as
 * stopped, and in every case sorts the rows and records the elapsed time.
 */
#include "matching/MatchingRun.h"

#include "fontdb/DatabaseFile.h"
#include "fontdb/FontFilter.h"
#include "imaging/Arithmetic.h"
#include "matching/FontFiles.h"
#include "platform/Error.h"
#include "platform/FontRegistry.h"

#include <chrono>
#include <filesystem>
#include <functional>

namespace glyphscope {
namespace fs = std::filesystem;

namespace {

// Calls visit(path) for every regular file below folder, subfolders first met first walked;
// beforeFolder runs before a subfolder is entered. Directory links are not followed, so a
// link loop cannot trap the walk; unreadable folders are passed over.
void walkFontFolder(const fs::path& folder, bool includeSubfolders,
                    const std::function<void()>& beforeFolder,
                    const std::function<void(const fs::path&)>& visit) {
    // Errors come back through codes rather than exceptions, so a folder that cannot be opened
    // yields nothing.
    std::error_code error;
    fs::directory_iterator entries(folder, fs::directory_options::skip_permission_denied, error);
    if (error)
        return;
    // Advanced with an error code: a folder that fails half-way is passed over, not thrown out of.
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::directory_entry& entry = *entries;
        std::error_code typeError;
        // beforeFolder runs for every subfolder even when subfolders are not walked. A subfolder
        // is walked fully before the next entry of its parent.
        if (entry.is_directory(typeError) && !entry.is_symlink(typeError)) {
            beforeFolder();
            if (includeSubfolders)
                walkFontFolder(entry.path(), includeSubfolders, beforeFolder, visit);
        } else if (entry.is_regular_file(typeError)) {
            visit(entry.path());
        }
    }
}

} // namespace

int GetNumberoffiles(const std::string& folder, bool includeSubfolders) {
    int count = 0;
    walkFontFolder(
        folder, includeSubfolders, [] {},
        [&](const fs::path& path) {
            // Only files that isMatchingCandidate accepts are counted, the same test
            // CompareFolderFonts applies, so the gauge range fits the files compared.
            if (isMatchingCandidate(path.string()))
                ++count;
        });
    return count;
}

int countSourceFonts(const FontRegistry& registry, const MatchingRunSource& source) {
    switch (source.kind) {
    case FontSource::System:
        return int(registry.installedFamilies().size());
    case FontSource::Folders:
        return GetNumberoffiles(source.folder, source.includeSubfolders);
    case FontSource::Database:
        // A missing database counts as zero fonts.
        return source.database ? source.database->recordCount() : 0;
    }
    return 0;
}

// The state of one run: the gauge steps, the canvas face name that carries over from one
// candidate to the next, the symbol test's charset list.
class MatchingRun::Pass {
public:
    // Pass keeps only references; run creates it as a local, so every referenced object outlives
    // it.
    Pass(MatchingRun& run, const Bitmap& sample, const MatchingRunSource& source,
         MatchingRunHost& host, std::vector<MatchRow>& rows, MatchingRunOutcome& outcome)
        : registry_(run.registry_), comparer_(run.comparer_), sample_(sample), source_(source),
          host_(host), rows_(rows), outcome_(outcome) {}

    void runSystem() {
        const std::vector<std::string> names = registry_.installedFamilies();
        const int range = int(names.size()) + 1;
        host_.progressRange(range);
        // The gauge moves about every tenth of the range: 25 families give range 26, a first step
        // of 3 and then every 2. Below a range of 10 the increment is 0, so the position is
        // reported at most once.
        int step = int(roundHalfEven(range / 10.0));
        for (int i = 0; i < int(names.size()); ++i) {
            if (i == step) {
                host_.progressPosition(i);
                step += range / 10;
            }
            // The host gets its turn before every family, so an abort can stop the run between any
            // two comparisons.
            giveHostItsTurn();
            compare(names[std::size_t(i)], kSystemFontPath);
        }
    }

    void runFolders() {
        // The folder is walked twice: once to size the gauge and once to compare.
        const int count = GetNumberoffiles(source_.folder, source_.includeSubfolders);
        range_ = count + 1;
        host_.progressRange(range_);
        // The host is told about an empty folder, but the walk still runs.
        if (count == 0)
            host_.noFontFiles(source_.folder);
        CompareFolderFonts();
    }

    void runDatabase() {
        DatabaseFile& database = *source_.database;
        const int n = database.recordCount();
        const int range = n + 1;
        host_.progressRange(range);
        // Here the gauge moves about every hundredth of the range.
        int step = int(roundHalfEven(range / 100.0));
        if (source_.filterActive)
            host_.databaseFilterActive();
        for (int i = 0; i < n; ++i) {
            try {
                const CompRecValues record = database.read(i);
                if (i == step) {
                    host_.progressPosition(i);
                    step += range / 100;
                }
                const std::string& path = record.filePath;
                std::error_code error;
                // A record whose file no longer exists, or that the filter rejects, is passed over
                // without comparison.
                if (fs::exists(path, error) &&
                    (!source_.filter || source_.filter->CompareFontFromDatabase(record)))
                    compareFontFile(path);
            } catch (const OperationAborted&) {
                // An abort is rethrown so that it ends the whole run rather than one record.
                throw;
            } catch (const std::exception&) {
                continue; // this record is skipped; the run goes on with the next
            }
            // A record that throws also skips this turn, because continue jumps past it.
            giveHostItsTurn();
        }
    }

private:
    void CompareFolderFonts() {
        int counter = 0;
        // counter counts only candidate files, as GetNumberoffiles does, so the reported position
        // stays within range_.
        int step = int(roundHalfEven(range_ / 10.0));
        walkFontFolder(
            source_.folder, source_.includeSubfolders, [&] { giveHostItsTurn(); },
            [&](const fs::path& file) {
                const std::string path = file.string();
                if (!isMatchingCandidate(path))
                    return;
                charsets_.clear();
                // The host gets its turn before each candidate file as well as before each
                // subfolder.
                giveHostItsTurn();
                if (++counter == step) {
                    host_.progressPosition(counter);
                    step += range_ / 10;
                }
                try {
                    compareFontFile(path);
                } catch (const OperationAborted&) {
                    throw;
                } catch (const std::exception&) {
                    // A file that cannot be loaded, named or drawn is skipped.
                }
            });
    }

    // Loads the file privately, names it, applies the symbol test and compares; the font is
    // unloaded however this ends.
    void compareFontFile(const std::string& path) {
        charsets_.clear();
        // font lives to the end of this function, so naming and comparing both happen while the
        // file is loaded.
        LoadedFont font(registry_, fontResourceSpec(path));
        if (!font.loaded())
            return;
        const std::string faceName = GetFontNameFromFile(registry_, path, canvasFaceName_);
        // Symbol fonts are compared only when the host wants them, and other fonts only when it
        // does not.
        if (IsSymbolFont(registry_, faceName, charsets_) == host_.symbolFontsWanted())
            compare(faceName, path);
    }

    void compare(const std::string& faceName, const std::string& path) {
        // Settings are requested for each candidate, so the host's current choices apply to every
        // comparison.
        const CompareSettings settings = host_.candidateSettings();
        const CompareResult result = comparer_.comparefontandimage(sample_, settings, faceName);
        // Every comparison is counted, whether it matched or not.
        ++outcome_.candidatesCompared;
        if (!result.matched)
            return;
        MatchRow row{faceName, result.percentage,
                     formatPercentage(result.percentage, source_.decimalSeparator), path};
        rows_.push_back(row);
        // The host gets a reference to the stored row, which stays valid only until rows_ grows
        // again.
        host_.rowAdded(rows_.back());
    }

    void giveHostItsTurn() {
        // A false answer throws OperationAborted through the folder walk and any loop, up to run.
        if (!host_.continueRun())
            throw OperationAborted();
    }

    FontRegistry& registry_;
    GlyphComparer& comparer_;
    const Bitmap& sample_;
    const MatchingRunSource& source_;
    MatchingRunHost& host_;
    std::vector<MatchRow>& rows_;
    MatchingRunOutcome& outcome_;
    int range_ = 1;
    // The face name of the canvas font: a file whose name cannot be found keeps the previous one.
    std::string canvasFaceName_ = "Arial";
    // IsSymbolFont fills this list; it is cleared before each file so that one font's charsets
    // never carry over into the next.
    std::vector<std::string> charsets_;
};

MatchingRun::MatchingRun(FontRegistry& registry, GlyphComparer& comparer)
    : registry_(registry), comparer_(comparer) {}

MatchingRunOutcome MatchingRun::run(const Bitmap& sample, const MatchingRunSource& source,
                                    MatchingRunHost& host, std::vector<MatchRow>& rows) {
    const auto start = std::chrono::steady_clock::now();
    MatchingRunOutcome outcome;
    Pass pass(*this, sample, source, host, rows, outcome);
    try {
        switch (source.kind) {
        case FontSource::System:
            pass.runSystem();
            break;
        case FontSource::Folders:
            pass.runFolders();
            break;
        case FontSource::Database:
            if (!source.database)
                throw Error(ErrorKind::InvalidArgument, "No font database is open.");
            pass.runDatabase();
            break;
        }
    } catch (const OperationAborted&) {
        // A stopped run keeps the rows found so far, and they are still sorted below.
        outcome.stopped = true;
    }
    // Rows are sorted once, after the pass; during the run they were appended, and shown to the
    // host, in the order found.
    sortByPercentage(rows);
    outcome.elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    return outcome;
}

} // namespace glyphscope
