#pragma once

// One search from a request to ranked rows: a rough pass over the font source for every
// character of the sample (or one for the whole word, when its picture could not be cut into
// its letters), the characters' rows made one list, then the refined stage's second look at the
// best of them. It runs on the calling thread and worker threads of its own, reports through
// the job contract (progress, stop) and hands rows to a sink as the rough pass finds them; every
// stage ends at a stop request. A face found at several paths (hard links, copies, files of one
// face identity) is drawn once where that can be told before drawing, and is one row with all
// its paths (see OneRowPerFace.h). A source of many fonts is first ranked from its glyph index,
// and only the likely files are drawn (see LikelyFiles.h).

#include "engine/common/JobControl.h"
#include "engine/common/UnreadableFolders.h"
#include "engine/matching/MatchList.h"
#include "engine/search/SearchRequest.h"

#include <string>
#include <vector>

namespace glyphscope {

// What a search tells as it goes on. Calls come from the thread that runs the search.
class SearchSink {
public:
    virtual ~SearchSink() = default;
    // A row the rough pass found (for a text, a row of the character being searched). Its
    // other paths are not known yet: the result's rows have them.
    virtual void rowFound(const MatchRow& /*row*/) {}
    // The "Folders" source found no font file in its folder; the search ends.
    virtual void noFontFiles(const std::string& /*folder*/) {}
    // The "Database" source runs with a filter that excludes something.
    virtual void databaseFilterActive() {}
    // The rough pass is over and the refined stage begins (its progress text says so too).
    virtual void refinedStageStarted() {}
};

struct SearchOutcome {
    // Ended by a stop request. The rows are then those the rough pass had found, at the
    // threshold it listed them at, highest first: no refined order.
    bool stopped = false;
    bool refined = false; // the rows are in the refined stage's order
    long long elapsedMs = 0;
    int candidatesCompared = 0;
    UnreadableFolders unreadableFolders; // "Folders": folders of the tree that could not be read
    bool noFontFiles = false;            // "Folders": the folder holds no font file (no rows then)
    bool databaseFilterActive = false;
    // Only the files the glyph index found likely were drawn (see LikelyFiles.h).
    bool throughIndex = false;
};

struct SearchResult {
    std::vector<MatchRow> rows; // in rank order
    SearchOutcome outcome;
    // The characters' letters the rows were found with: those of the request, or those the
    // check of read letters put in their place.
    std::vector<char32_t> letters;
};

// The threshold the rough pass lists rows at: a refined or a text search lists its candidates
// down to the lowest threshold, so that a small or noisy sample, which no font matches pixel
// for pixel, still has its best candidates re-scored; the final list holds the rows that are
// not re-scored to the settings' threshold.
int roughThreshold(const SearchSettings& settings, std::size_t characters);

// Runs the search; per-candidate failures are skipped, a source that cannot be read at all (a
// font folder that is missing or locked) throws glyphscope::Error that names it and says why.
// No worker thread outlives the call.
SearchResult runSearch(const SearchRequest& request, JobControl& control, SearchSink& sink);

} // namespace glyphscope
