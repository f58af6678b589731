/*
 * Formats, rounds, sorts, merges and prunes match rows. Merging keys rows by path and face name,
 * and averages each candidate's scores over all the characters. Pruning compares the percentage
 * rounded to two decimals, as it is shown.
 */
#include "engine/matching/MatchList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace glyphscope {

std::string formatPercentage(double percentage, char decimalSeparator) {
    char text[32];
    // The dot is then swapped for the separator: 87.5 with ',' gives "87,50".
    std::snprintf(text, sizeof text, "%.2f", percentage);
    std::string result = text;
    std::replace(result.begin(), result.end(), '.', decimalSeparator);
    return result;
}

double shownPercentage(double percentage) {
    // 79.996 gives round(7999.6) / 100 = 80, so a threshold of 80 keeps that row.
    return std::round(percentage * 100) / 100;
}

void sortByPercentage(std::vector<MatchRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const MatchRow& a, const MatchRow& b) {
        return a.percentage > b.percentage;
    });
}

std::vector<MatchRow> combineCharacterRows(const std::vector<std::vector<MatchRow>>& perCharacter,
                                           int threshold) {
    std::vector<MatchRow> combined;
    std::map<std::pair<std::string, std::string>, std::size_t> index;
    for (std::size_t character = 0; character < perCharacter.size(); ++character)
        for (const MatchRow& row : perCharacter[character]) {
            // The first row met for a path and face supplies the merged row's other fields; later
            // rows only add their scores.
            const auto [at, added] = index.try_emplace({row.path, row.faceName}, combined.size());
            if (added) {
                combined.push_back(row);
                combined.back().percentage = 0;
                combined.back().candidateScore = 0;
                // One slot per character, so a character with no row for this candidate keeps 0.
                combined.back().characterScores.assign(perCharacter.size(), 0.0);
            }
            MatchRow& sum = combined[at->second];
            sum.percentage += row.percentage;
            sum.candidateScore += row.candidateScore;
            sum.characterScores[character] = row.percentage;
        }
    // The maximum with 1 avoids a division by zero when there are no characters, in which case the
    // result is empty anyway.
    const double characters = double(std::max<std::size_t>(perCharacter.size(), 1));
    std::erase_if(combined, [&](MatchRow& row) {
        row.percentage /= characters;
        row.candidateScore /= characters;
        // With two characters scoring 90 and none, the mean is 45. Unlike pruneBelowThreshold,
        // this compares the unrounded mean.
        return row.percentage < threshold;
    });
    sortByPercentage(combined);
    return combined;
}

int pruneBelowThreshold(std::vector<MatchRow>& rows, int threshold) {
    return int(std::erase_if(rows, [threshold](const MatchRow& row) {
        return shownPercentage(row.percentage) < threshold;
    }));
}

std::string formatElapsed(long long milliseconds) {
    if (milliseconds < 0)
        milliseconds = 0;
    // 90061001 ms gives 90061 s, or 25 h, which wraps to "01:01:01.001".
    const long long totalSeconds = milliseconds / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", (totalSeconds / 3600) % 24,
                  (totalSeconds / 60) % 60, totalSeconds % 60, milliseconds % 1000);
    return text;
}

} // namespace glyphscope
