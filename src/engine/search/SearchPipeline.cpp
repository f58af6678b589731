#include "engine/search/SearchPipeline.h"

#include "engine/common/Messages.h"
#include "engine/matching/KeptCandidates.h"
#include "engine/matching/RefinedRanking.h"
#include "engine/search/LetterCheck.h"
#include "engine/search/LikelyFiles.h"
#include "engine/search/OneRowPerFace.h"
#include "engine/search/SameFileCandidates.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace glyphscope {

namespace {

// The settings as they are now: the live ones of the window, else the request's own.
SearchSettings currentSettings(const SearchRequest& request) {
    return request.liveSettings ? request.liveSettings->current() : request.settings;
}

// Whether the search is for the whole word alone, its picture not cut into characters.
bool wordOnly(const SearchRequest& request) {
    return request.characters.empty() && request.word.comparable();
}

// The rough passes: one per character, or one for the whole word.
std::size_t passCount(const SearchRequest& request) {
    return wordOnly(request) ? 1 : request.characters.size();
}

// The code of a character as the search looks for it now.
char32_t currentCodepoint(const SearchRequest& request, std::size_t character) {
    const char32_t requested = request.characters[character].codepoint;
    return request.characters.size() == 1 && request.liveSettings
               ? request.liveSettings->codepoint(requested)
               : requested;
}

// The rough pass of one character (or of the whole word) as the matching run sees it: settings
// read anew for every candidate, progress and stop through the job contract, rows to the sink,
// the candidates below the threshold that the refined stage may choose from held aside, and the
// copies of files drawn already left out.
class CharacterPass : public MatchingRunHost {
public:
    CharacterPass(const SearchRequest& request, std::size_t character, JobControl& control,
                  SearchSink& sink, SearchOutcome& outcome, SameFileCandidates& copies)
        : request_(request), character_(character), control_(control), sink_(sink),
          outcome_(outcome), copies_(copies),
          // One pass: only the candidates the refined stage can choose are held. A text
          // averages every font's scores over its characters, so each pass holds them all.
          kept_(passCount(request) == 1 ? std::size_t(std::max(request.refineCount, 0)) : 0) {}

    CompareSettings candidateSettings() override {
        const SearchSettings now = currentSettings(request_);
        CompareSettings compare;
        if (wordOnly(request_))
            compare.text = request_.word.text;
        else
            compare.codepoint = currentCodepoint(request_, character_);
        compare.mode = now.mode;
        compare.bold = now.bold;
        compare.italic = now.italic;
        compare.toBlackApplied = request_.toBlackApplied;
        compare.threshold = roughThreshold(now, request_.characters.size());
        // A refined search keeps every candidate with a rough score of its own, so that the
        // refined stage chooses from all of them: also the font of a small sample that the
        // pixel count's width test parts from it.
        compare.keepEveryCandidate = now.refine;
        return compare;
    }
    bool symbolFontsWanted() override { return currentSettings(request_).symbols; }
    bool continueRun() override { return !control_.stopRequested(); }
    bool showsProgress() override { return request_.progressShown; }
    void progressRange(int maximum) override { control_.progressRange(maximum); }
    void progressPosition(int position) override { control_.progressPosition(position); }
    // A face listed already from another file of the same identity is told once: it is one
    // row in the end.
    void rowAdded(const MatchRow& row) override {
        if (!row.face.known() || listedFaces_.insert(row.face).second)
            sink_.rowFound(row);
    }
    // A path handed out twice (a database that holds it twice) is drawn once as well.
    bool isCopyOfEarlierFile(const std::string& path) override {
        return !handedOut_.insert(path).second || copies_.isCopy(path);
    }
    void candidateKept(const MatchRow& row) override { kept_.add(row); }
    double keptScoreBound() override { return kept_.scoreBound(); }
    void noFontFiles(const std::string& folder) override {
        outcome_.noFontFiles = true;
        sink_.noFontFiles(folder);
    }
    void databaseFilterActive() override {
        outcome_.databaseFilterActive = true;
        sink_.databaseFilterActive();
    }

    std::vector<MatchRow> takeKept() { return kept_.take(); }

private:
    const SearchRequest& request_;
    std::size_t character_;
    JobControl& control_;
    SearchSink& sink_;
    SearchOutcome& outcome_;
    SameFileCandidates& copies_;
    KeptCandidates kept_;
    std::set<FaceIdentity> listedFaces_;
    std::unordered_set<std::string> handedOut_;
};

// What the rough passes found, per character: the rows they listed, then the candidates they
// held for the refined stage; and the files they found under several paths.
struct RoughRows {
    std::vector<std::vector<MatchRow>> perCharacter;
    std::vector<std::size_t> listedCounts;
    SameFileCandidates copies;
    // Files the index set apart as holding the faces of a drawn file, by the drawn file.
    std::unordered_map<std::string, std::vector<std::string>> sameFaces;
    bool wordOnly = false; // the one pass was the whole word's: its rows have no characters

    // The rows listed, made one list: that of a search that was stopped.
    std::vector<MatchRow> listed(int threshold) const {
        std::vector<std::vector<MatchRow>> rows;
        for (std::size_t i = 0; i < perCharacter.size(); ++i)
            rows.emplace_back(perCharacter[i].begin(),
                              perCharacter[i].begin() + std::ptrdiff_t(listedCounts[i]));
        return combined(rows, threshold);
    }
    // Every character's rows made one list, one row per face.
    std::vector<MatchRow> combined(const std::vector<std::vector<MatchRow>>& rows,
                                   int threshold) const {
        std::vector<MatchRow> combined =
            oneRowPerFace(combineCharacterRows(rows, threshold), copies, sameFaces);
        if (wordOnly)
            for (MatchRow& row : combined)
                row.characterScores.clear();
        return combined;
    }
};

// One rough pass per character (or the whole word's), until the last one or until a pass is
// stopped or finds no font file (said in outcome).
RoughRows runRoughPasses(const SearchRequest& request, const MatchingRunSource& source,
                         JobControl& control, SearchSink& sink, SearchOutcome& outcome) {
    MatchingRun run(request.jobs);
    RoughRows found;
    found.wordOnly = wordOnly(request);
    for (std::size_t i = 0; i < passCount(request); ++i) {
        CharacterPass pass(request, i, control, sink, outcome, found.copies);
        std::vector<MatchRow>& rows = found.perCharacter.emplace_back();
        const Bitmap& sample =
            wordOnly(request) ? request.word.picture : request.characters[i].fitted;
        const MatchingRunOutcome passOutcome = run.run(sample, source, pass, rows);
        outcome.candidatesCompared += passOutcome.candidatesCompared;
        // Every pass walks the same tree: the one that met the most unreadable folders names them.
        if (passOutcome.unreadableFolders.count > outcome.unreadableFolders.count)
            outcome.unreadableFolders = passOutcome.unreadableFolders;
        found.listedCounts.push_back(rows.size());
        outcome.stopped = passOutcome.stopped;
        if (outcome.stopped || outcome.noFontFiles)
            break;
        std::vector<MatchRow> kept = pass.takeKept();
        rows.insert(rows.end(), std::make_move_iterator(kept.begin()),
                    std::make_move_iterator(kept.end()));
    }
    return found;
}

// The refined stage: the best of every candidate found re-scored and ranked first, the rows not
// re-scored held to the threshold. False when it was stopped.
bool refine(const SearchRequest& request, const SearchSettings& settings, const RoughRows& found,
            JobControl& control, std::vector<MatchRow>& rows) {
    // One row per face before the best are chosen: copies would take the places of other fonts.
    rows = found.combined(found.perCharacter, 0);
    std::vector<SampleCharacter> samples;
    for (std::size_t i = 0; i < request.characters.size(); ++i)
        samples.push_back({request.characters[i].picture, currentCodepoint(request, i)});
    RefineSettings refineSettings;
    refineSettings.candidates = request.refineCount;
    refineSettings.bold = settings.bold;
    refineSettings.italic = settings.italic;
    refineSettings.jobs = request.jobs;
    refineRows(rows, samples, request.word, refineSettings,
               [&control] { return control.stopRequested(); });
    if (control.stopRequested())
        return false;
    std::erase_if(rows, [&](const MatchRow& row) {
        return row.refinedScore < 0 && row.percentage < settings.threshold;
    });
    return true;
}

// The search once more with the letters the best faces of its rows correct, when they correct
// any; false when they did not (or a stop came first).
bool searchWithCheckedLetters(const SearchRequest& request, const SearchSettings& settings,
                              JobControl& control, SearchSink& sink, SearchResult& result) {
    std::vector<SampleCharacter> samples;
    for (const SearchCharacter& character : request.characters)
        samples.push_back({character.picture, character.codepoint});
    control.progressText(std::string(messageText(MessageId::CheckingReadLetters)));
    const std::vector<char32_t> letters =
        checkedLetters(samples, result.rows, settings.bold, settings.italic,
                       [&control] { return control.stopRequested(); });
    if (control.stopRequested() || letters == result.letters)
        return false;
    SearchRequest corrected = request;
    corrected.checkReadLetters = false;
    for (std::size_t i = 0; i < letters.size(); ++i)
        corrected.characters[i].codepoint = letters[i];
    if (corrected.word.text.size() == letters.size())
        corrected.word.text.assign(letters.begin(), letters.end());
    result = runSearch(corrected, control, sink);
    return true;
}

} // namespace

int roughThreshold(const SearchSettings& settings, std::size_t characters) {
    return settings.refine || characters > 1 ? kLowestThreshold : settings.threshold;
}

SearchResult runSearch(const SearchRequest& request, JobControl& control, SearchSink& sink) {
    const auto start = std::chrono::steady_clock::now();
    SearchResult result;
    SearchOutcome& outcome = result.outcome;
    LikelyFiles likely = chooseLikelyFiles(request, control);
    if (likely.stopped) {
        outcome.stopped = true;
        return result;
    }
    MatchingRunSource source = request.source;
    if (likely.files) {
        source.onlyFiles = &*likely.files;
        outcome.throughIndex = true;
    }
    RoughRows found = runRoughPasses(request, source, control, sink, outcome);
    found.sameFaces = std::move(likely.sameFaces);
    // The settings as they are now: a change made during the rough passes counts.
    const SearchSettings settings = currentSettings(request);
    if (outcome.stopped) {
        result.rows = found.listed(roughThreshold(settings, request.characters.size()));
    } else if (!settings.refine || outcome.noFontFiles) { // a folder without fonts has no rows
        result.rows = found.combined(found.perCharacter, settings.threshold);
    } else {
        sink.refinedStageStarted();
        control.progressText(std::string(messageText(MessageId::RefiningBestMatches)));
        outcome.refined = refine(request, settings, found, control, result.rows);
        if (!outcome.refined) {
            outcome.stopped = true;
            result.rows = found.listed(roughThreshold(settings, request.characters.size()));
        }
    }
    for (std::size_t i = 0; i < request.characters.size(); ++i)
        result.letters.push_back(currentCodepoint(request, i));
    if (request.checkReadLetters && outcome.refined && !request.characters.empty()) {
        const long long firstMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now() - start)
                                      .count();
        if (searchWithCheckedLetters(request, settings, control, sink, result)) {
            result.outcome.elapsedMs += firstMs;
            return result;
        }
    }
    outcome.elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    return result;
}

} // namespace glyphscope
