#include "engine/search/FamilyAnswer.h"

#include "engine/common/Messages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace glyphscope {

namespace {

// How often the first family was the right one, by its score plus its lead over the second
// family's. Neither alone tells a match from a near miss: the lead is large when the font is
// found, but also when the font is in no source searched and one other design stands out; the
// score is high for a match, but also for a close sibling. Measured on the catalogue benchmark's
// tune half (480 pictures of every kind, letters and words, over 2,000 fonts), each picture
// searched twice, once with its font's family among the fonts and once without it, as when a
// user's collection lacks the font. Each entry is the share right among answers from its value
// up to the next entry's.
struct EvidenceShare {
    double scorePlusLead; // points
    int share;            // % right
};
constexpr std::array kEvidenceShares{
    EvidenceShare{0, 3},    EvidenceShare{60, 10},  EvidenceShare{75, 24},
    EvidenceShare{90, 45},  EvidenceShare{95, 57},  EvidenceShare{100, 80},
    EvidenceShare{105, 90}, EvidenceShare{110, 96}, EvidenceShare{115, 98}};

// Answers at least this confident are named as the answer. Of the tune half's answers with the
// font among those searched, 42 % were this confident; of those and of the 2 % this confident
// without it, 95 % were right.
constexpr int kSureConfidence = 90;

std::string caseless(const std::string& text) {
    std::string key = text;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return key;
}

int confidenceOf(double scorePlusLead) {
    int share = 0;
    for (const EvidenceShare& entry : kEvidenceShares)
        if (scorePlusLead >= entry.scorePlusLead)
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
    // With one family only there is no lead to see: the score alone speaks, which never makes
    // an answer sure.
    const double lead = answer.families.size() > 1 ? first - answer.families[1].score : 0;
    answer.confidence = confidenceOf(first + lead);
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
