#pragma once

// One candidate of a matching run, examined from start to end: a font file is loaded
// privately, named, put to the symbol test and compared, then unloaded; an installed face is
// compared as it is. Each examiner has its own registry and working bitmaps, so one per thread.

#include "engine/matching/GlyphComparer.h"
#include "engine/matching/MatchList.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>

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
    bool isFile() const { return !installed; }
};

struct Examination {
    bool compared = false;       // drawn and measured
    std::optional<MatchRow> row; // set when it reached the threshold
    // Set instead of row for a candidate compared below the threshold when the settings ask to
    // keep every candidate.
    std::optional<MatchRow> kept;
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
    Examination compare(const Bitmap& sample, const Candidate& candidate,
                        const std::string& faceName);

    std::unique_ptr<FontRegistry> ownRegistry_;
    std::unique_ptr<GlyphComparer> ownComparer_;
    FontRegistry& registry_;
    GlyphComparer& comparer_;
};

} // namespace glyphscope
