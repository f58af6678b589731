#include "engine/matching/CandidateExaminer.h"

#include "engine/fontfiles/FontFiles.h"
#include "platform/FontRegistry.h"

#include <vector>

namespace glyphscope {

CandidateExaminer::CandidateExaminer()
    : ownRegistry_(std::make_unique<FontRegistry>()),
      ownComparer_(std::make_unique<GlyphComparer>(*ownRegistry_)), registry_(*ownRegistry_),
      comparer_(*ownComparer_) {}

CandidateExaminer::CandidateExaminer(FontRegistry& registry, GlyphComparer& comparer)
    : registry_(registry), comparer_(comparer) {}

CandidateExaminer::~CandidateExaminer() = default;

Examination CandidateExaminer::examine(const Bitmap& sample, const Candidate& candidate) {
    if (!candidate.isFile()) {
        const Examination examination = compare(sample, candidate, candidate.faceName);
        registry_.closeInstalledFaces(); // each installed face is drawn once per run
        return examination;
    }
    const LoadedFont font(registry_, fontResourceSpec(candidate.path));
    if (!font.loaded())
        return {};
    // A file whose face name cannot be read is skipped: drawing it under some other name
    // would measure another face and list it under this file's path.
    std::string faceName;
    GetFontNameFromFile(registry_, candidate.path, faceName);
    if (faceName.empty())
        return {};
    std::vector<std::string> charsets;
    if (IsSymbolFont(registry_, faceName, charsets) != candidate.symbolFontsWanted)
        return {};
    Examination examination = compare(sample, candidate, faceName);
    MatchRow* row = examination.row    ? &*examination.row
                    : examination.kept ? &*examination.kept
                                       : nullptr;
    if (!row)
        return examination;
    // The face that name draws from this file: it shadows installed faces of that name.
    const std::vector<FaceFacts> drawn = registry_.drawnFaces(faceName);
    if (!drawn.empty())
        row->face = {drawn.front().familyName, drawn.front().styleName, drawn.front().version,
                     drawn.front().faceIndex};
    return examination;
}

Examination CandidateExaminer::compare(const Bitmap& sample, const Candidate& candidate,
                                       const std::string& faceName) {
    const CompareResult result =
        comparer_.comparefontandimage(sample, candidate.settings, faceName);
    Examination examination;
    examination.compared = true;
    if (!result.matched && (!candidate.settings.keepEveryCandidate ||
                            result.candidateScore < candidate.keptScoreBound))
        return examination;
    MatchRow row{faceName, result.percentage, candidate.path};
    row.candidateScore = result.candidateScore;
    row.installed = candidate.installed;
    (result.matched ? examination.row : examination.kept) = std::move(row);
    return examination;
}

} // namespace glyphscope
