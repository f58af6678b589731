#include "engine/search/FamilyAnswer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace glyphscope {

namespace {

// How often the first family was the right one, by how far its score stood ahead of the second
// family's: measured on the catalogue benchmark's tune half (every kind of picture, letters and
// words), each entry the share right among answers at least that margin ahead.
struct MarginShare {
    double margin; // points of score
    int share;     // % right
};
constexpr std::array kMarginShares{MarginShare{0, 60}, MarginShare{1, 75}, MarginShare{2, 85},
                                   MarginShare{4, 92}, MarginShare{6, 95}, MarginShare{10, 98}};

// A first family whose own score is this low matches the sample poorly however far it stands
// ahead: the font may be in no source searched.
constexpr double kLowestSureScore = 60;

// Answers at least this confident are named as the answer.
constexpr int kSureConfidence = 95;

std::string caseless(const std::string& text) {
    std::string key = text;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return key;
}

int confidenceOfMargin(double margin) {
    int share = 0;
    for (const MarginShare& entry : kMarginShares)
        if (margin >= entry.margin)
            share = entry.share;
    return share;
}

} // namespace

double rowScore(const MatchRow& row) {
    return row.refinedScore >= 0 ? row.refinedScore : row.percentage;
}

std::string familyOf(const MatchRow& row) {
    if (!row.family.empty())
        return row.family;
    if (!row.face.family.empty())
        return row.face.family;
    return row.faceName;
}

FamilyAnswer answerByFamily(const std::vector<MatchRow>& rows) {
    FamilyAnswer answer;
    std::map<std::string, std::size_t> byFamily;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string family = familyOf(rows[i]);
        const auto [at, added] = byFamily.try_emplace(caseless(family), answer.families.size());
        if (added)
            answer.families.push_back({family, rowScore(rows[i]), {}});
        answer.families[at->second].rows.push_back(i);
    }
    if (answer.families.empty())
        return answer;
    const double first = answer.families.front().score;
    // With one family only, nothing was seen to stand near it: the margin is its whole score.
    const double second = answer.families.size() > 1 ? answer.families[1].score : 0;
    answer.confidence = first < kLowestSureScore
                            ? std::min(confidenceOfMargin(first - second), kSureConfidence - 1)
                            : confidenceOfMargin(first - second);
    answer.sure = answer.confidence >= kSureConfidence;
    return answer;
}

} // namespace glyphscope
