// The answer read off ranked rows: families gathered under their best row, and how sure the
// first is by how far it stands ahead of the second.

#include "engine/search/FamilyAnswer.h"

#include <gtest/gtest.h>

using namespace glyphscope;

namespace {

MatchRow row(const std::string& face, const std::string& family, double refined) {
    MatchRow made{face, refined, "/fonts/" + face + ".ttf"};
    made.family = family;
    made.refinedScore = refined;
    return made;
}

} // namespace

TEST(FamilyAnswer, StylesGatherUnderTheirFamilyInRankOrder) {
    const std::vector<MatchRow> rows = {row("Lato Bold", "Lato", 97), row("Lora", "Lora", 95),
                                        row("Lato Black", "LATO", 94), row("Lato", "Lato", 90)};
    const FamilyAnswer answer = answerByFamily(rows);

    ASSERT_EQ(answer.families.size(), 2u);
    EXPECT_EQ(answer.families[0].family, "Lato");
    EXPECT_EQ(answer.families[0].rows, (std::vector<std::size_t>{0, 2, 3}));
    EXPECT_DOUBLE_EQ(answer.families[0].score, 97);
    EXPECT_EQ(answer.families[1].family, "Lora");
    EXPECT_EQ(answerByFamily({}).families.size(), 0u);
    EXPECT_FALSE(answerByFamily({}).sure);
}

TEST(FamilyAnswer, ARowWithoutAFamilyIsItsFaceNameAndAnUnrefinedRowItsPercentage) {
    MatchRow installed{"Some Face", 88.5, "/fonts/some.ttf"};
    EXPECT_EQ(familyOf(installed), "Some Face");
    installed.face.family = "Some";
    EXPECT_EQ(familyOf(installed), "Some");
    EXPECT_DOUBLE_EQ(rowScore(installed), 88.5);
}

TEST(FamilyAnswer, OnlyAFirstFamilyFarAheadOfAGoodMatchIsSure) {
    struct Case {
        double first, second;
        bool sure;
    };
    const Case cases[] = {
        {96, 95.5, false}, // siblings of two families neck and neck
        {96, 80, true},    // far ahead
        {55, 20, false},   // far ahead, but a poor match: the font may not be searched at all
        {85, 75, false},   // ahead of a fair match: as often the best of fonts that lack it
        {90, 70, true},    // a good match well ahead
    };
    for (const Case& c : cases) {
        const FamilyAnswer answer =
            answerByFamily({row("A", "A", c.first), row("B", "B", c.second)});
        EXPECT_EQ(answer.sure, c.sure) << c.first << " against " << c.second;
    }
    const int close = answerByFamily({row("A", "A", 96), row("B", "B", 95.5)}).confidence;
    const int poor = answerByFamily({row("A", "A", 55), row("B", "B", 20)}).confidence;
    EXPECT_LT(poor, close);
    const int far = answerByFamily({row("A", "A", 96), row("B", "B", 80)}).confidence;
    EXPECT_LT(close, far);
    // Alone, a family has no lead to show, however good its score.
    EXPECT_FALSE(answerByFamily({row("A", "A", 99)}).sure);
}

TEST(FamilyAnswer, TheHeadlineNamesTheSureFamilyOrSaysNoneIsSure) {
    EXPECT_EQ(answerHeadline(answerByFamily({row("Lato", "Lato", 97), row("Lora", "Lora", 70)})),
              "Lato (98 % sure)");
    const std::vector<MatchRow> close = {row("Lato", "Lato", 97), row("Lora", "Lora", 96.9),
                                         row("Arimo", "Arimo", 96.8), row("Cousine", "C", 96)};
    EXPECT_EQ(answerHeadline(answerByFamily(close)),
              "No sure match: the closest are Lato, Lora and Arimo");
    EXPECT_EQ(answerHeadline(answerByFamily(close), 2),
              "No sure match: the closest are Lato and Lora");
    EXPECT_EQ(answerHeadline(answerByFamily({row("Lato", "Lato", 50)})),
              "No sure match: the closest is Lato");
    EXPECT_EQ(answerHeadline(answerByFamily({})), "");
}
