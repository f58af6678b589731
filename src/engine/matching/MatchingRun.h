#pragma once

// The matching run: every candidate font of a source is drawn with the sample character and
// compared with the sample; candidates at or above the threshold become match-list rows.

#include "engine/common/UnreadableFolders.h"
#include "engine/matching/GlyphComparer.h"
#include "engine/matching/MatchList.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace glyphscope {

class Bitmap;
class DatabaseFile;
class FontFilter;
class FontRegistry;

enum class FontSource { System, Folders, Database };

// What the run asks of the search that hosts it (engine/search: one pass per character of the
// sample). Every call comes from the thread that called MatchingRun::run. Settings are read anew
// for every candidate as it is handed out, so changes made while the run gives the host its turn
// apply to the candidates that follow.
class MatchingRunHost {
public:
    virtual ~MatchingRunHost() = default;
    virtual CompareSettings candidateSettings() = 0;
    // The symbol toggle: files are compared only when their symbol-font test equals it.
    virtual bool symbolFontsWanted() = 0;
    // Gives the host its turn before each candidate (pending events, or a look at a stop
    // request); false stops the run.
    virtual bool continueRun() = 0;
    // Whether the host shows the run's progress: a folder run counts its files for the gauge's
    // range only when it does.
    virtual bool showsProgress() { return true; }
    virtual void progressRange(int /*maximum*/) {}
    virtual void progressPosition(int /*position*/) {}
    virtual void rowAdded(const MatchRow& /*row*/) {}
    // A candidate compared below the threshold, when the settings ask to keep every candidate.
    virtual void candidateKept(const MatchRow& /*row*/) {}
    // The candidate score below which the host would not keep a candidate (see
    // KeptCandidates::scoreBound): such a candidate's row is not even made.
    virtual double keptScoreBound() { return std::numeric_limits<double>::lowest(); }
    // Whether a font file is one handed out before under another path, or a copy of its bytes:
    // such a file is not drawn again (the host notes it as another path of that one).
    virtual bool isCopyOfEarlierFile(const std::string& /*path*/) { return false; }
    // The "Folders" source found no font file in its folder.
    virtual void noFontFiles(const std::string& /*folder*/) {}
    // The "Database" source runs with a filter that excludes something.
    virtual void databaseFilterActive() {}
};

struct MatchingRunSource {
    FontSource kind = FontSource::System;
    std::string folder;                 // "Folders": the folder walked
    bool includeSubfolders = false;     // "Folders": and its whole tree below it
    DatabaseFile* database = nullptr;   // "Database": the open database file
    const FontFilter* filter = nullptr; // "Database": the filter; none passes every record
    bool filterActive = false;          // "Database": the filter excludes something
    // When given, only these of the source's font files are drawn, in this order (the likely
    // ones an index chose): a folder is not walked nor the database read again.
    const std::vector<std::string>* onlyFiles = nullptr;
};

struct MatchingRunOutcome {
    bool stopped = false; // ended by the host's stop, not by running out of candidates
    long long elapsedMs = 0;
    int candidatesCompared = 0;          // faces drawn and measured (a named instance is one)
    UnreadableFolders unreadableFolders; // "Folders": folders of the tree that could not be read
};

// Number of font files (".TTF", ".OTF", ".TTC", ".PFM") in the folder, and in its subfolders
// when asked; 0 when the folder cannot be listed. beforeFolder runs before each subfolder is
// entered: a throw from it ends the count there (a tree may take long to count).
int GetNumberoffiles(
    const std::string& folder, bool includeSubfolders,
    const std::function<void()>& beforeFolder = [] {});

// Number of candidates a source offers, as the source label shows it: for the database its
// sound records.
int countSourceFonts(const FontRegistry& registry, const MatchingRunSource& source);

class MatchingRun {
public:
    // Compares every candidate on the calling thread with the caller's registry and comparer.
    MatchingRun(FontRegistry& registry, GlyphComparer& comparer);
    // Compares on jobs worker threads, each with a registry and working bitmaps of its own;
    // jobs 1 compares on the calling thread. The rows are the same whatever the number.
    explicit MatchingRun(int jobs);

    // Runs over the source; matched rows are appended to rows (the host's match list, which it
    // may prune while it has its turn) in candidate order, and sorted highest first at the end,
    // however the run ended. Per-candidate failures are skipped. No worker thread outlives
    // the call.
    MatchingRunOutcome run(const Bitmap& sample, const MatchingRunSource& source,
                           MatchingRunHost& host, std::vector<MatchRow>& rows);

private:
    class Pass;

    FontRegistry* registry_ = nullptr; // the caller's, when it lends them
    GlyphComparer* comparer_ = nullptr;
    int jobs_ = 1;
};

// The number of worker threads that uses every core of the machine.
int allCores();

} // namespace glyphscope
