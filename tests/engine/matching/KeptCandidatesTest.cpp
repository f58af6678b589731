// The candidates a refined run holds: with a capacity, exactly those the refined stage would
// choose from all of them (higher candidate score, then higher percentage, then the earlier one),
// given back in the order they came.

#include "engine/matching/KeptCandidates.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace glyphscope;

namespace {

MatchRow row(int number, double candidateScore, double percentage) {
    MatchRow r;
    r.path = std::to_string(number);
    r.candidateScore = candidateScore;
    r.percentage = percentage;
    return r;
}

std::vector<std::string> paths(const std::vector<MatchRow>& rows) {
    std::vector<std::string> result;
    for (const MatchRow& r : rows)
        result.push_back(r.path);
    return result;
}

// Scores with many ties, in an order that puts good ones late and bad ones early.
std::vector<MatchRow> candidates() {
    std::vector<MatchRow> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back(row(i, double((i * 37) % 11), double((i * 13) % 5)));
    return rows;
}

TEST(KeptCandidates, HoldsWhatTheRefinedStageWouldChooseInTheOrderTheyCame) {
    for (const std::size_t capacity : {1u, 7u, 50u, 199u, 200u, 500u}) {
        SCOPED_TRACE(capacity);
        KeptCandidates kept(capacity);
        for (const MatchRow& r : candidates())
            kept.add(r);

        // The refined stage's choice from all of them: stable sorts, as refineRows makes.
        std::vector<MatchRow> all = candidates();
        sortByPercentage(all);
        std::stable_sort(all.begin(), all.end(), [](const MatchRow& a, const MatchRow& b) {
            return a.candidateScore > b.candidateScore;
        });
        all.resize(std::min(all.size(), capacity));
        std::sort(all.begin(), all.end(), [](const MatchRow& a, const MatchRow& b) {
            return std::stoi(a.path) < std::stoi(b.path);
        });
        EXPECT_EQ(paths(kept.take()), paths(all));

        // A run makes no row for a candidate under the bound as it stood when the candidate
        // was handed out, some candidates earlier: none of those would have been held.
        KeptCandidates bounded(capacity);
        std::vector<double> bounds;
        for (const MatchRow& r : candidates()) {
            bounds.push_back(bounded.scoreBound());
            if (r.candidateScore >= bounds[bounds.size() > 10 ? bounds.size() - 11 : 0])
                bounded.add(r);
        }
        EXPECT_EQ(paths(bounded.take()), paths(all));
        EXPECT_EQ(bounds.front(), std::numeric_limits<double>::lowest());
    }
}

TEST(KeptCandidates, WithoutACapacityHoldsEveryCandidate) {
    KeptCandidates kept;
    for (const MatchRow& r : candidates())
        kept.add(r);
    EXPECT_EQ(paths(kept.take()), paths(candidates()));
    EXPECT_TRUE(kept.take().empty());
}

} // namespace
