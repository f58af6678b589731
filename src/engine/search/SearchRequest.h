#pragma once

// What a search is asked to do: the sample's characters, the fonts to search and how to
// compare. The window and the command line build one of these and nothing else of a search.

#include "engine/imaging/Bitmap.h"
#include "engine/matching/MatchingRun.h"
#include "engine/matching/RefinedRanking.h"

#include <vector>

namespace glyphscope {

// The lowest threshold a search takes: a refined or a text search lists its candidates down
// to it.
inline constexpr int kLowestThreshold = 50;

// A source of more font files than this is searched through its index: below it drawing every
// file costs about as much as reading the index.
inline constexpr int kIndexFromFiles = 300;
// The faces the index chooses for drawing. Measured on the catalogue benchmark (held-out set,
// 40 pictures of each kind): with 200, as with 300, every kind's first and first five are the
// full search's; with 100 small letters lose 2.6 points of first five.
inline constexpr int kLikelyFaces = 200;

// One character of the sample.
struct SearchCharacter {
    Bitmap fitted;  // fitted to the sample box: what the rough pass compares
    Bitmap picture; // the cut character at its own size: what the refined stage compares
    char32_t codepoint = 65;
};

// The settings a user may change while a search goes on.
struct SearchSettings {
    int mode = 1; // speed mode 1..7
    int threshold = 80;
    bool bold = false;
    bool italic = false;
    bool symbols = false; // only symbol fonts (font files only)
    bool refine = true;   // re-score the best rows with the refined measure
};

// Where a search reads its settings while it goes on: for every candidate as it is handed out,
// and once more when its rough pass ends, so that a change reaches what follows. Read from the
// search's thread.
class SearchSettingsSource {
public:
    virtual ~SearchSettingsSource() = default;
    virtual SearchSettings current() const = 0;
    // The character a one-character search looks for (a text's characters keep their own).
    virtual char32_t codepoint(char32_t requested) const { return requested; }
};

struct SearchRequest {
    // One character, or the characters of a text left to right; none when the picture of a
    // text could not be cut into one character per letter: the word alone is searched then.
    std::vector<SearchCharacter> characters;
    // A text's whole word, when known: the refined stage compares it with each row's set word.
    // When there are no characters, the rough pass draws every candidate's set word too.
    SampleWord word;
    // The source; the database file and the filter, when given, must outlive the search.
    MatchingRunSource source;
    SearchSettings settings;
    // When given, read in place of settings as the search goes on.
    const SearchSettingsSource* liveSettings = nullptr;
    bool toBlackApplied = false; // the sample was made with "To Black"
    // The characters' letters were read, not given: the best faces check them (LetterCheck.h)
    // and the search runs again with the letters they correct.
    bool checkReadLetters = false;
    int refineCount = kDefaultRefineCandidates;
    int jobs = 1;
    // A source of more font files than indexFromFiles is searched through its glyph index:
    // the faces are ranked from the index, and only the files of the best likelyFaces are drawn.
    // Off, every file is drawn (the full search).
    bool useIndex = true;
    int indexFromFiles = kIndexFromFiles;
    int likelyFaces = kLikelyFaces;
    // Whether anyone shows the progress: a folder search counts its files for the range only
    // then, since the workers would wait for the count.
    bool progressShown = true;
};

} // namespace glyphscope
