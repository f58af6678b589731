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
    Examination examination;
    if (!candidate.isFile()) {
        compare(sample, candidate, candidate.faceName, examination);
        registry_.closeInstalledFaces(); // each installed face is drawn once per run
        if (candidate.installedInstances)
            compareInstalledInstances(sample, candidate, examination);
        return examination;
    }
    const LoadedFont font(registry_, fontResourceSpec(candidate.path));
    if (!font.loaded())
        return examination;
    // A file whose face name cannot be read is skipped: drawing it under some other name
    // would measure another face and list it under this file's path.
    std::string faceName;
    GetFontNameFromFile(registry_, candidate.path, faceName);
    if (faceName.empty())
        return examination;
    std::vector<std::string> charsets;
    if (IsSymbolFont(registry_, faceName, charsets) != candidate.symbolFontsWanted)
        return examination;
    compareFileFace(sample, candidate, faceName, examination);
    // Each named instance is a face of its own: an ExtraBold sample is met by the ExtraBold
    // instance, not by the default one alone.
    for (const std::string& instance : registry_.namedInstanceNames(font.spec()))
        compareFileFace(sample, candidate, instance, examination);
    return examination;
}

void CandidateExaminer::compareInstalledInstances(const Bitmap& sample, const Candidate& candidate,
                                                  Examination& examination) {
    // The system lists only the default instance: the others are drawn from the file, as a
    // folder's font is, and their rows are file rows, so that the refined stage does the same.
    Candidate fromFile = candidate;
    fromFile.installed = false;
    const LoadedFont font(registry_, fontResourceSpec(candidate.path));
    if (!font.loaded())
        return;
    for (const std::string& instance : registry_.namedInstanceNames(font.spec()))
        compareFileFace(sample, fromFile, instance, examination);
}

void CandidateExaminer::compareFileFace(const Bitmap& sample, const Candidate& candidate,
                                        const std::string& faceName, Examination& examination) {
    MatchRow* row = compare(sample, candidate, faceName, examination);
    if (!row)
        return;
    // The face that name draws from this file: it shadows installed faces of that name.
    const std::vector<FaceFacts> drawn = registry_.drawnFaces(faceName);
    if (!drawn.empty())
        row->face = {drawn.front().familyName, drawn.front().styleName, drawn.front().version,
                     drawn.front().faceIndex};
}

MatchRow* CandidateExaminer::compare(const Bitmap& sample, const Candidate& candidate,
                                     const std::string& faceName, Examination& examination) {
    const CompareResult result =
        comparer_.comparefontandimage(sample, candidate.settings, faceName);
    ++examination.compared;
    if (!result.matched && (!candidate.settings.keepEveryCandidate ||
                            result.candidateScore < candidate.keptScoreBound))
        return nullptr;
    MatchRow row{faceName, result.percentage, candidate.path};
    row.candidateScore = result.candidateScore;
    row.installed = candidate.installed;
    // Only a listed row is looked up: most candidates are not.
    const std::vector<FaceFacts> drawn = registry_.drawnFaces(faceName);
    if (!drawn.empty())
        row.family = drawn.front().typographicFamily;
    std::vector<MatchRow>& rows = result.matched ? examination.rows : examination.kept;
    rows.push_back(std::move(row));
    return &rows.back();
}

} // namespace glyphscope
