#pragma once

// The rows of the match list and the operations the run and the threshold make on them.

#include <string>
#include <vector>

namespace glyphscope {

// What makes the faces of two different font files one face: the same family and style names,
// the same version text and the same place in their files. Known only for a font file whose
// face gives a version: without one, two fonts of one name may well differ.
struct FaceIdentity {
    std::string family;
    std::string style;
    std::string version;
    long index = 0;

    bool known() const { return !version.empty(); }
    bool operator==(const FaceIdentity&) const = default;
    bool operator<(const FaceIdentity& other) const {
        if (family != other.family)
            return family < other.family;
        if (style != other.style)
            return style < other.style;
        if (version != other.version)
            return version < other.version;
        return index < other.index;
    }
};

// One matched candidate: caption = face name, then the percentage and the font file. Views show
// the scores with two decimals.
struct MatchRow {
    std::string faceName;
    double percentage = 0;
    // The font file; for an installed face, the file it is drawn from (installed fonts are
    // files too: the viewer can show them and the list names them).
    std::string path;
    // The refined measure's score 0..100 when the row was among those re-scored, else -1.
    double refinedScore = -1;
    // How the refined stage chooses the rows it re-scores: the percentage, or for a candidate
    // kept below the threshold a rough score of its own (see CompareResult::candidateScore).
    double candidateScore = 0;
    // An installed face, compared as it is installed (by its name, its family's other styles at
    // hand), not loaded from path.
    bool installed = false;
    // The face drawn from the font file (not known for an installed face).
    FaceIdentity face{};
    // The other paths of the same face (the file's hard links and copies, and files of the same
    // face identity), sorted; path is the first of them all. Empty for a face found once.
    std::vector<std::string> otherPaths{};
    // The typographic family of the face (name ID 16, else 1) when known: what the answer
    // groups rows by.
    std::string family{};
    // Each character's score of this row in the sample's order (the refined measure's when the
    // row was re-scored, else the rough pass's; 0 for a character the font lacks), and the
    // whole word's refined score or -1. Empty for a search of the word alone.
    std::vector<double> characterScores{};
    double wordScore = -1;
};

// "87.50" style text of a percentage with the given decimal separator.
std::string formatPercentage(double percentage, char decimalSeparator = '.');
// The percentage as it is shown, to two decimals: what a threshold and the order of the list
// compare, so that a row that reads "80.00" is at 80.
double shownPercentage(double percentage);

// Sorts rows by percentage, highest first; rows of equal percentage keep their order.
void sortByPercentage(std::vector<MatchRow>& rows);

// The rows of one search per character of a text, made one list: a candidate's percentage is
// the mean over the characters, a character it has no row for counting 0 (its candidate score
// likewise); rows whose mean is below threshold are left out; sorted highest first.
std::vector<MatchRow> combineCharacterRows(const std::vector<std::vector<MatchRow>>& perCharacter,
                                           int threshold);

// Deletes every row whose shown percentage is below threshold; the others keep their order.
// Returns the number deleted.
int pruneBelowThreshold(std::vector<MatchRow>& rows, int threshold);

// Elapsed time as "hh:nn:ss.zzz"; hours wrap at a day.
std::string formatElapsed(long long milliseconds);

} // namespace glyphscope
