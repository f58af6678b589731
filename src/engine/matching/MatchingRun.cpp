#include "engine/matching/MatchingRun.h"

#include "engine/common/MessageError.h"
#include "engine/common/OrderedWorkers.h"
#include "engine/common/PathRefusal.h"
#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontdb/DatabaseRecords.h"
#include "engine/fontdb/FontFilter.h"
#include "engine/fontfiles/FontFiles.h"
#include "engine/imaging/Arithmetic.h"
#include "engine/matching/CandidateExaminer.h"
#include "engine/matching/FontFolderWalk.h"
#include "platform/Error.h"
#include "platform/FontRegistry.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <unordered_set>

namespace glyphscope {
namespace fs = std::filesystem;

int GetNumberoffiles(const std::string& folder, bool includeSubfolders,
                     const std::function<void()>& beforeFolder) {
    int count = 0;
    walkFontFolder(folder, includeSubfolders, beforeFolder, [&](const std::string&) { ++count; });
    return count;
}

int countSourceFonts(const FontRegistry& registry, const MatchingRunSource& source) {
    switch (source.kind) {
    case FontSource::System:
        return int(registry.installedFamilies().size());
    case FontSource::Folders:
        return GetNumberoffiles(source.folder, source.includeSubfolders);
    case FontSource::Database:
        return source.database ? tallyRecords(*source.database).sound() : 0;
    }
    return 0;
}

// The state of one run: the gauge steps and the workers the candidates are handed to. The
// candidates are found and handed out on the calling thread; their results come back in the
// order they were handed out, so the rows are those one thread would give.
class MatchingRun::Pass {
public:
    Pass(MatchingRun& run, const Bitmap& sample, const MatchingRunSource& source,
         MatchingRunHost& host, std::vector<MatchRow>& rows, MatchingRunOutcome& outcome)
        : source_(source), host_(host), rows_(rows), outcome_(outcome),
          // The calling thread takes its turn at the work: one worker thread fewer than jobs.
          workers_(run.jobs_ > 1 ? std::size_t(run.jobs_ - 1) : 0,
                   [this, &sample](std::size_t worker, const Candidate& candidate) {
                       return examiners_[worker]->examine(sample, candidate);
                   }) {
        if (run.registry_)
            examiners_.push_back(
                std::make_unique<CandidateExaminer>(*run.registry_, *run.comparer_));
        else
            for (int i = 0; i < std::max(run.jobs_, 1); ++i)
                examiners_.push_back(std::make_unique<CandidateExaminer>());
    }

    void runSystem() {
        const FontRegistry installed;
        std::vector<std::string> names = installed.installedFamilies();
        if (source_.onlyFiles) {
            const std::unordered_set<std::string> only(source_.onlyFiles->begin(),
                                                       source_.onlyFiles->end());
            std::erase_if(names, [&](const std::string& name) {
                return !only.contains(installed.installedFile(name));
            });
        }
        const int range = int(names.size()) + 1;
        host_.progressRange(range);
        int step = int(roundHalfEven(range / 10.0));
        for (int i = 0; i < int(names.size()); ++i) {
            if (i == step) {
                host_.progressPosition(i);
                step += range / 10;
            }
            giveHostItsTurn();
            const std::string& name = names[std::size_t(i)];
            handOut(installed.installedFile(name), name,
                    installed.installedHasNamedInstances(name));
        }
    }

    // Two walks, the first only counting for the gauge: the files are not held, so memory
    // stays the same however many fonts a folder has, and a walk costs little beside comparing.
    // Without a gauge the count is left out; the workers would only wait for it. Both walks
    // give the host its turn at every folder, so a tree of many folders can be stopped.
    void runFolders() {
        // A folder that is not there or cannot be read is no folder without fonts: the user
        // hears what stands in the way.
        if (const auto refusal = pathRefusal(source_.folder, PathUse::Folder))
            throw Error(ErrorKind::Io, *refusal);
        if (source_.onlyFiles) {
            handOutFileList();
            return;
        }
        if (!host_.showsProgress()) {
            if (CompareFolderFonts() == 0)
                host_.noFontFiles(source_.folder);
            return;
        }
        int count = 0;
        walkFontFolder(
            source_.folder, source_.includeSubfolders, [&] { giveHostItsTurn(); },
            [&](const std::string&) { ++count; });
        range_ = count + 1;
        host_.progressRange(range_);
        if (count == 0)
            host_.noFontFiles(source_.folder);
        CompareFolderFonts();
    }

    // Damaged records are skipped: the window and the command line say so when they open the
    // database.
    void runDatabase() {
        DatabaseFile& database = *source_.database;
        database.reopenIfReplaced(); // a build elsewhere may have put a new file in its place
        const int range = std::min(database.recordCount(), kMaxDatabaseRecords) + 1;
        host_.progressRange(range);
        int step = int(roundHalfEven(range / 100.0));
        if (source_.filterActive)
            host_.databaseFilterActive();
        if (source_.onlyFiles) {
            handOutFileList();
            return;
        }
        forEachSoundRecord(database, [&](int i, const CompRecValues& record) {
            if (i >= step) {
                host_.progressPosition(i);
                step = i + std::max(range / 100, 1);
            }
            try {
                const std::string& path = record.filePath;
                std::error_code error;
                if (fs::exists(path, error) &&
                    (!source_.filter || source_.filter->CompareFontFromDatabase(record)))
                    handOut(path);
            } catch (const OperationAborted&) {
                throw;
            } catch (const std::exception&) {
                return; // this record is skipped; the run goes on with the next
            }
            giveHostItsTurn();
        });
    }

    // Takes the results of every candidate handed out, also after a stop: what was handed out
    // before the stop is compared, as one thread would have, and the few candidates waiting
    // in the queue take milliseconds.
    void finish() {
        workers_.deliver([this](Examination& examination) { take(examination); }, true);
    }

private:
    // Hands out the files of the source's list, which was read already.
    void handOutFileList() {
        const std::vector<std::string>& files = *source_.onlyFiles;
        range_ = int(files.size()) + 1;
        host_.progressRange(range_);
        int step = int(roundHalfEven(range_ / 10.0));
        for (int i = 0; i < int(files.size()); ++i) {
            giveHostItsTurn();
            if (i + 1 == step) {
                host_.progressPosition(i + 1);
                step += std::max(range_ / 10, 1);
            }
            handOut(files[std::size_t(i)]);
        }
    }

    // Hands out the folder's font files; returns how many.
    int CompareFolderFonts() {
        int counter = 0;
        int step = int(roundHalfEven(range_ / 10.0));
        walkFontFolder(
            source_.folder, source_.includeSubfolders, [&] { giveHostItsTurn(); },
            [&](const std::string& file) {
                giveHostItsTurn();
                if (++counter == step) {
                    host_.progressPosition(counter);
                    step += range_ / 10;
                }
                handOut(file);
            },
            &outcome_.unreadableFolders);
        return counter;
    }

    // The candidate goes to the workers with the settings of this moment, unless the host
    // knows its file already; results that are due are taken on the way. A face name makes it
    // an installed face.
    void handOut(const std::string& path, const std::string& faceName = {},
                 bool installedInstances = false) {
        Candidate candidate{path, faceName, {}, false};
        candidate.installed = !faceName.empty();
        candidate.installedInstances = installedInstances;
        if (candidate.isFile() && host_.isCopyOfEarlierFile(path))
            return;
        candidate.settings = host_.candidateSettings();
        if (candidate.isFile())
            candidate.symbolFontsWanted = host_.symbolFontsWanted();
        candidate.keptScoreBound = host_.keptScoreBound();
        workers_.submit(std::move(candidate));
        workers_.deliver([this](Examination& examination) { take(examination); }, false);
    }

    void take(Examination& examination) {
        outcome_.candidatesCompared += examination.compared;
        for (const MatchRow& kept : examination.kept)
            host_.candidateKept(kept);
        for (MatchRow& row : examination.rows) {
            rows_.push_back(std::move(row));
            host_.rowAdded(rows_.back());
        }
    }

    void giveHostItsTurn() {
        if (!host_.continueRun())
            throw OperationAborted();
    }

    const MatchingRunSource& source_;
    MatchingRunHost& host_;
    std::vector<MatchRow>& rows_;
    MatchingRunOutcome& outcome_;
    int range_ = 1;
    std::vector<std::unique_ptr<CandidateExaminer>> examiners_; // one per worker
    OrderedWorkers<Candidate, Examination> workers_;            // last: its threads go first
};

MatchingRun::MatchingRun(FontRegistry& registry, GlyphComparer& comparer)
    : registry_(&registry), comparer_(&comparer) {}

MatchingRun::MatchingRun(int jobs) : jobs_(std::max(jobs, 1)) {}

int allCores() {
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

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
                throw messageError(ErrorKind::InvalidArgument, MessageId::NoDatabaseOpen);
            pass.runDatabase();
            break;
        }
    } catch (const OperationAborted&) {
        outcome.stopped = true;
    }
    pass.finish();
    sortByPercentage(rows);
    outcome.elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    return outcome;
}

} // namespace glyphscope
