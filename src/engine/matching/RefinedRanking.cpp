#include "engine/matching/RefinedRanking.h"

#include "engine/fontfiles/FontFiles.h"
#include "engine/matching/RefinedMeasure.h"
#include "engine/matching/WordMeasure.h"
#include "platform/FontRegistry.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace glyphscope {

namespace {

// What a row is compared with: the characters and the word, prepared once for every row.
struct PreparedSamples {
    const std::vector<SampleCharacter>& characters;
    std::vector<PreparedSample> preparedCharacters;
    const SampleWord& word;
    PreparedSample preparedWord; // empty when the word is not compared
};

// Re-scores rows taken in turn from next, until there are none left or stop says so; with a
// font registry of its own, so that several of these run side by side.
void scoreRows(std::vector<MatchRow>& rows, std::size_t count, std::atomic<std::size_t>& next,
               const PreparedSamples& samples, const RefineSettings& settings,
               const std::function<bool()>& stop) {
    FontRegistry registry;
    RefinedMeasure measure(registry);
    WordMeasure wordMeasure(registry);
    const std::vector<SampleCharacter>& characters = samples.characters;
    const bool wordCompared = !samples.preparedWord.grid.values.empty();
    for (;;) {
        if (stop && stop())
            return;
        const std::size_t index = next++;
        if (index >= count)
            return;
        MatchRow& row = rows[index];
        std::unique_ptr<LoadedFont> font;
        if (!row.installed)
            font = std::make_unique<LoadedFont>(registry, fontResourceSpec(row.path));
        double sum = 0, wordScore = 0;
        row.characterScores.assign(characters.size(), 0.0);
        if (!font || font->loaded()) {
            for (std::size_t i = 0; i < characters.size(); ++i) {
                row.characterScores[i] =
                    measure.score(samples.preparedCharacters[i], characters[i].codepoint,
                                  row.faceName, settings.bold, settings.italic);
                sum += row.characterScores[i];
            }
            if (wordCompared)
                wordScore = wordMeasure.score(samples.preparedWord, samples.word.text, row.faceName,
                                              settings.bold, settings.italic);
        }
        row.wordScore = wordCompared ? wordScore : -1;
        if (characters.empty())
            row.refinedScore = wordScore;
        else if (wordCompared)
            row.refinedScore =
                (1 - kWordShare) * sum / double(characters.size()) + kWordShare * wordScore;
        else
            row.refinedScore = sum / double(characters.size());
    }
}

} // namespace

void refineRows(std::vector<MatchRow>& rows, const std::vector<SampleCharacter>& samples,
                const SampleWord& word, const RefineSettings& settings,
                const std::function<bool()>& stop) {
    PreparedSamples prepared{samples, {}, word, {}};
    for (const SampleCharacter& sample : samples)
        prepared.preparedCharacters.push_back(prepareSample(sample.picture));
    if (word.comparable())
        prepared.preparedWord = prepareSample(word.picture);
    if (samples.empty() && prepared.preparedWord.grid.values.empty())
        return;

    std::stable_sort(rows.begin(), rows.end(), [](const MatchRow& a, const MatchRow& b) {
        return a.candidateScore > b.candidateScore;
    });
    const std::size_t count = std::min(rows.size(), std::size_t(std::max(settings.candidates, 0)));
    // Rows are handed out in order and every row taken is finished, so the rows re-scored are
    // always the first ones, however many threads share them.
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> helpers;
    const int threads = std::clamp(settings.jobs, 1, int(std::max<std::size_t>(count, 1)));
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back([&] { scoreRows(rows, count, next, prepared, settings, stop); });
    scoreRows(rows, count, next, prepared, settings, stop);
    for (std::thread& helper : helpers)
        helper.join();
    const std::size_t scored = std::min(next.load(), count);
    std::stable_sort(
        rows.begin(), rows.begin() + std::ptrdiff_t(scored),
        [](const MatchRow& a, const MatchRow& b) { return a.refinedScore > b.refinedScore; });
    std::stable_sort(
        rows.begin() + std::ptrdiff_t(scored), rows.end(),
        [](const MatchRow& a, const MatchRow& b) { return a.percentage > b.percentage; });
}

} // namespace glyphscope
