#pragma once

// One candidate of a matching run, examined from start to end: a font file is loaded
// privately, named, put to the symbol test and compared (a variable font also as each of its
// named instances), then unloaded; an installed face is compared as it is. Each examiner has its
// own registry and working bitmaps, so one per thread.

#include "engine/matching/GlyphComparer.h"
#include "engine/matching/MatchList.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace glyphscope {

class Bitmap;
class FontRegistry;

// Everything a candidate's examination reads, taken from the run's host when the candidate is
// handed out, so that a change made during a run reaches the candidates that follow.
struct Candidate {
    std::string path;     // the font file; for an installed face, the file it is drawn from
    std::string faceName; // the installed face; a file's face name is read from the file
    CompareSettings settings;
    bool symbolFontsWanted = false; // files: compared only when their symbol test equals this
    // Kept below the threshold only with a candidate score of at least this: the host's bound
    // when the candidate was handed out, which can only have risen since.
    double keptScoreBound = std::numeric_limits<double>::lowest();
    bool installed = false; // compared by faceName as installed, not loaded from path
    // An installed variable font whose named instances are drawn from its file as well.
    bool installedInstances = false;
    bool isFile() const { return !installed; }
};

// What one candidate gave: a font file gives a row for each of its faces that it draws, its
// default face and the named instances of a variable font.
struct Examination {
    int compared = 0;           // faces drawn and measured
    std::vector<MatchRow> rows; // those that reached the threshold
    // Those compared below the threshold, when the settings ask to keep every candidate.
    std::vector<MatchRow> kept;
};

class CandidateExaminer {
public:
    // Works with its own registry and comparer.
    CandidateExaminer();
    // Works with the caller's, which must outlive it and not be used elsewhere meanwhile.
    CandidateExaminer(FontRegistry& registry, GlyphComparer& comparer);
    ~CandidateExaminer();
    CandidateExaminer(const CandidateExaminer&) = delete;
    CandidateExaminer& operator=(const CandidateExaminer&) = delete;

    // A file that cannot be loaded or named, or that the symbol test leaves out, is not
    // compared; failures of FreeType or of the file are thrown to the caller.
    Examination examine(const Bitmap& sample, const Candidate& candidate);

private:
    // Draws faceName and adds its row, if any, to examination; the row, or nullptr.
    MatchRow* compare(const Bitmap& sample, const Candidate& candidate, const std::string& faceName,
                      Examination& examination);
    // Compares the named instances of an installed variable font, drawn from its file.
    void compareInstalledInstances(const Bitmap& sample, const Candidate& candidate,
                                   Examination& examination);
    // Compares the loaded file's face drawn under faceName and names the face its row has.
    void compareFileFace(const Bitmap& sample, const Candidate& candidate,
                         const std::string& faceName, Examination& examination);

    std::unique_ptr<FontRegistry> ownRegistry_;
    std::unique_ptr<GlyphComparer> ownComparer_;
    FontRegistry& registry_;
    GlyphComparer& comparer_;
};

} // namespace glyphscope
