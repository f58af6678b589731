// Cutting a word into as many characters as its text: letters drawn so that their columns
// overlap are parted where they meet, and a letter is never halved to make up the number.

#include "engine/imaging/TextCut.h"

#include "engine/imaging/AutoClean.h"
#include "platform/FontRegistry.h"
#include "platform/TextRenderer.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace glyphscope;

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Letters drawn one by one at the given left edges, black on white once cleaned, with the ink
// box of each letter drawn alone.
struct DrawnWord {
    Bitmap picture{160, 60};
    std::vector<InkRun> letters;
};

DrawnWord drawLetters(const std::vector<std::pair<char32_t, int>>& letters) {
    FontRegistry registry;
    registry.add(kFontFile);
    TextRenderer text(registry);
    const LogicalFont font{registry.familyNameOfFile(kFontFile), pixelHeightForPoints(28), false,
                           false};
    DrawnWord word;
    for (const auto& [letter, left] : letters) {
        Bitmap alone(word.picture.width(), word.picture.height());
        text.draw(alone.view(), left, 10, font, std::u32string(1, letter));
        // Drawing paints the letter's whole cell: the letters are laid over each other darkest
        // wins, as ink on paper would.
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width() * alone.bytesPerPixel(); ++x)
                word.picture.row(y)[x] = std::min(word.picture.row(y)[x], alone.row(y)[x]);
        word.letters.push_back(*NextInkRun(AutoClean(alone), 0));
    }
    word.picture = AutoClean(word.picture);
    return word;
}

TEST(TextCut, OverlappingLettersArePartedWhereTheyMeet) {
    // The "o" tucked under the bar of the "T": one run of ink columns holds both.
    DrawnWord word = drawLetters({{U'T', 10}, {U'o', 0}});
    const int overlap = 3;
    word = drawLetters({{U'T', 10}, {U'o', 10 + word.letters[0].width() - overlap}});
    const InkRun& t = word.letters[0];
    const InkRun& o = word.letters[1];
    ASSERT_LT(o.left, t.right); // the columns overlap
    ASSERT_EQ(cutIntoCharacters(word.picture, 1).size(), 1u);

    const std::vector<InkRun> pieces = cutIntoCharacters(word.picture, 2);
    ASSERT_EQ(pieces.size(), 2u);
    // Parted under the bar just left of the "o" (the cleaned word's edges may differ from
    // the letters' own by a column), the "o" whole in the second piece.
    EXPECT_EQ(pieces[0].left, t.left);
    EXPECT_EQ(pieces[0].right, pieces[1].left);
    EXPECT_LE(pieces[1].left, o.left);
    EXPECT_GE(pieces[1].left, o.left - 2);
    EXPECT_EQ(pieces[1].right, o.right);
    EXPECT_EQ(pieces[1].bottom, o.bottom);
    EXPECT_EQ(pieces[0].top, t.top);
}

TEST(TextCut, LettersThatShareColumnsWithoutTouchingComeOutWhole) {
    // The "o" under the bar of the "T", and an "i" whose dot must stay with it.
    DrawnWord word = drawLetters({{U'T', 10}, {U'o', 0}});
    word = drawLetters({{U'T', 10},
                        {U'o', 10 + word.letters[0].width() - 3},
                        {U'i', 10 + word.letters[0].width() + 20}});
    const std::vector<Bitmap> characters = cutCharacterPictures(word.picture, 3);
    ASSERT_EQ(characters.size(), 3u);
    // Each the size of the letter drawn alone (cleaning the whole word may move an edge by a
    // pixel), the "T" with its whole bar, which a cut at a column would shorten.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(characters[i].width(), word.letters[i].width(), 1) << i;
        EXPECT_NEAR(characters[i].height(), word.letters[i].height(), 1) << i;
    }
    // As many characters as ink runs: the runs as they are.
    EXPECT_EQ(cutCharacterPictures(word.picture, 2).size(), 2u);
}

TEST(TextCut, ALetterIsNotHalvedToMakeUpTheNumber) {
    // Every column of these letters crosses two strokes or more, or is at their edges.
    for (const char32_t letter : {U'o', U'a', U'e', U'B'}) {
        const DrawnWord word = drawLetters({{letter, 20}});
        const std::vector<InkRun> pieces = cutIntoCharacters(word.picture, 2);
        ASSERT_EQ(pieces.size(), 1u) << char(letter);
        EXPECT_EQ(pieces[0], word.letters[0]) << char(letter);
    }
    // More runs than asked for stay as they are; so does a picture without ink.
    const DrawnWord apart = drawLetters({{U'a', 10}, {U'o', 60}, {U'e', 110}});
    EXPECT_EQ(cutIntoCharacters(apart.picture, 2), apart.letters);
    EXPECT_TRUE(cutIntoCharacters(Bitmap(30, 30), 3).empty());
}

} // namespace
