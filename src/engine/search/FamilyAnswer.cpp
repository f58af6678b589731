#include "engine/search/FamilyAnswer.h"

#include "engine/common/Messages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace glyphscope {

namespace {

// How often the first family was the right one, by how far its score stood ahead of the second
// family's: measured on the catalogue benchmark's tune half (480 pictures of every kind, letters
// and words, over 2,000 fonts), each entry the share right among answers from that margin up to
// the next entry's (the shares made to rise with the margin).
struct MarginShare {
    double margin; // points of score
    int share;     // % right
};
constexpr std::array kMarginShares{MarginShare{0, 74}, MarginShare{2.75, 90}, MarginShare{4, 93},
                                   MarginShare{5, 95}, MarginShare{6.4, 99}};

// A first family whose own score is this low matches the sample poorly however far it stands
// ahead (the font may be in no source searched): such answers were right a fifth of the time.
constexpr double kLowestGoodScore = 60;
constexpr int kPoorMatchShare = 20;

// Answers at least this confident are named as the answer. Of the tune half's answers, 66 % were
// this confident and 98 % of those were right.
constexpr int kSureConfidence = 90;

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

// "A", "A and B", "A, B and C".
std::string listOf(const std::vector<std::string>& names) {
    std::string list = names.empty() ? std::string() : names.front();
    for (std::size_t i = 1; i + 1 < names.size(); ++i)
        list += ", " + names[i];
    return names.size() > 1 ? formatMessage(MessageId::ListAnd, {list, names.back()}) : list;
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
    answer.confidence =
        first < kLowestGoodScore ? kPoorMatchShare : confidenceOfMargin(first - second);
    answer.sure = answer.confidence >= kSureConfidence;
    return answer;
}

std::string answerHeadline(const FamilyAnswer& answer, std::size_t named) {
    if (answer.families.empty())
        return {};
    if (answer.sure)
        return formatMessage(MessageId::SureMatch,
                             {answer.families.front().family, std::to_string(answer.confidence)});
    std::vector<std::string> closest;
    for (std::size_t i = 0; i < std::min(named, answer.families.size()); ++i)
        closest.push_back(answer.families[i].family);
    return formatMessage(closest.size() > 1 ? MessageId::NoSureMatch : MessageId::OnlyCloseMatch,
                         {listOf(closest)});
}

} // namespace glyphscope
