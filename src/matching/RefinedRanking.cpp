/*
 * Rescores the leading match rows with a finer measure over all sample characters and reorders
 * just those rows by it. Each sample picture is prepared once. Then, for each of the first
 * `settings.candidates` rows, the row's font file is loaded into a local registry, unless the row
 * is the system font, and the row gets its average score over the samples. A stop request ends the
 * scoring early, and rows past the last scored one keep their place.
 */
#include "matching/RefinedRanking.h"

#include "matching/FontFiles.h"
#include "matching/RefinedMeasure.h"
#include "platform/FontRegistry.h"

#include <algorithm>
#include <memory>

namespace glyphscope {

void refineRows(std::vector<MatchRow>& rows, const std::vector<SampleCharacter>& samples,
                const RefineSettings& settings, const std::function<bool()>& stop) {
    std::vector<PreparedSample> prepared;
    for (const SampleCharacter& sample : samples)
        prepared.push_back(prepareSample(sample.picture));
    // With no samples no row is touched, which also keeps the division by `samples.size()` below
    // from dividing by zero.
    if (prepared.empty())
        return;

    FontRegistry registry;
    RefinedMeasure measure(registry);
    // A negative setting counts as zero. With 5 candidates and 3 rows, 3 rows are scored.
    const std::size_t count = std::min(rows.size(), std::size_t(std::max(settings.candidates, 0)));
    std::size_t scored = 0;
    for (; scored < count; ++scored) {
        if (stop && stop())
            break;
        MatchRow& row = rows[scored];
        std::unique_ptr<LoadedFont> font;
        if (row.path != kSystemFontPath)
            font = std::make_unique<LoadedFont>(registry, fontResourceSpec(row.path));
        double sum = 0;
        // A font file that fails to load leaves the sum at 0, so its row gets a refined score of
        // 0.
        if (!font || font->loaded())
            for (std::size_t i = 0; i < samples.size(); ++i)
                sum += measure.score(prepared[i], samples[i].codepoint, row.faceName, settings.bold,
                                     settings.italic);
        row.refinedScore = sum / double(samples.size());
    }
    // Only the scored prefix is sorted, best first. The sort is stable, so equal scores keep their
    // earlier order.
    std::stable_sort(
        rows.begin(), rows.begin() + std::ptrdiff_t(scored),
        [](const MatchRow& a, const MatchRow& b) { return a.refinedScore > b.refinedScore; });
}

} // namespace glyphscope
