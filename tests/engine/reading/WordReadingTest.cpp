// Reading the letters of a cleaned word picture with the real reader and its English data,
// words drawn with real font files.

#include "engine/reading/WordReading.h"

#include "engine/imaging/TextCut.h"
#include "support/DrawnCharacter.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

using namespace glyphscope;
using glyphscope::testing::drawnWordFromFile;

namespace {

const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kSerif = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
const std::string kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string kLiberationBold = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

std::vector<InkRun> boxesOf(const WordReading& reading) {
    std::vector<InkRun> boxes;
    for (const ReadCharacter& character : reading.characters)
        boxes.push_back(character.box);
    return boxes;
}

std::vector<InkRun> cutBoxes(const Bitmap& picture, int wanted) {
    std::vector<InkRun> boxes;
    for (const CutCharacter& character : cutCharacters(picture, wanted))
        boxes.push_back(character.box);
    return boxes;
}

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct WordCase {
    const std::string* font;
    std::u32string word;
    double points;
};

class ReadsDrawnWords : public ::testing::TestWithParam<WordCase> {};

// Every letter read, each on the character the cut found there, at sizes both below and above
// the size the reader is given.
TEST_P(ReadsDrawnWords, TheTextAndTheCutsBoxes) {
    const WordCase& word = GetParam();
    const Bitmap picture = drawnWordFromFile(*word.font, word.word, word.points);
    const WordReading reading = readWord(picture);
    EXPECT_TRUE(reading.problem.empty()) << reading.problem;
    EXPECT_EQ(reading.text(), word.word);
    EXPECT_EQ(boxesOf(reading), cutBoxes(picture, 0));
    for (const ReadCharacter& character : reading.characters) {
        EXPECT_EQ(character.text.size(), 1u);
        EXPECT_FALSE(character.disagrees);
        EXPECT_EQ(character.picture.width(), character.box.width());
        EXPECT_EQ(character.picture.height(), character.box.height());
    }
}

INSTANTIATE_TEST_SUITE_P(WordReading, ReadsDrawnWords,
                         ::testing::Values(WordCase{&kSans, U"Rag", 36},
                                           WordCase{&kSerif, U"Quiz", 14},
                                           WordCase{&kSerif, U"Hymn", 96},
                                           WordCase{&kSans, U"K3%", 24},
                                           // the reader places its "r" over the "a", its "t"
                                           // over "rt"
                                           WordCase{&kLiberationBold, U"Quartz", 48}));

// Letters drawn over each other make one run of ink; the picture is cut again into as many
// characters as were read, each with its letter.
TEST(WordReading, TouchingLettersAreCutToTheLettersRead) {
    const Bitmap picture = drawnWordFromFile(kSansBold, U"Two", 36, -4);
    ASSERT_EQ(cutBoxes(picture, 0).size(), 1u) << "the letters should touch";
    const WordReading reading = readWord(picture);
    EXPECT_EQ(reading.text(), U"Two");
    ASSERT_EQ(reading.characters.size(), 3u);
    EXPECT_EQ(boxesOf(reading), cutBoxes(picture, 3));
    for (const ReadCharacter& character : reading.characters)
        EXPECT_FALSE(character.disagrees);
}

// A letter broken in two by a white gap (a stencil, a worn print) is two runs of ink but one
// letter read: its pieces are joined again into one character with all their ink.
TEST(WordReading, APieceOfALetterIsJoinedToTheRestOfIt) {
    Bitmap picture = drawnWordFromFile(kSans, U"Hag", 48);
    const InkRun letterH = cutBoxes(picture, 0).front();
    const int middle = (letterH.left + letterH.right) / 2;
    for (int y = letterH.top; y < letterH.bottom; ++y)
        for (int x = middle - 1; x <= middle + 1; ++x)
            picture.setPixel(x, y, kWhite);
    ASSERT_EQ(cutBoxes(picture, 0).size(), 4u) << "the H should fall apart";

    const WordReading reading = readWord(picture);
    EXPECT_EQ(reading.text(), U"Hag");
    ASSERT_EQ(reading.characters.size(), 3u);
    const ReadCharacter& joinedH = reading.characters.front();
    EXPECT_EQ(joinedH.box.left, letterH.left);
    EXPECT_EQ(joinedH.box.right, letterH.right);
    EXPECT_FALSE(joinedH.disagrees);
    // Both stems' ink, and the gap between them left white.
    const int gapInPicture = middle - letterH.left;
    EXPECT_EQ(joinedH.picture.pixel(0, joinedH.box.height() / 2), kBlack);
    EXPECT_EQ(joinedH.picture.pixel(joinedH.box.width() - 1, joinedH.box.height() / 2), kBlack);
    EXPECT_EQ(joinedH.picture.pixel(gapInPicture, joinedH.box.height() / 2), kWhite);
}

TEST(WordReading, APictureWithoutInkHasNoCharacters) {
    Bitmap blank(200, 60);
    blank.fill(kWhite);
    const WordReading reading = readWord(blank);
    EXPECT_TRUE(reading.problem.empty());
    EXPECT_TRUE(reading.characters.empty());
    EXPECT_TRUE(reading.text().empty());
}

// Without the language data the characters are cut all the same, for the user to name, and the
// problem says where the data was looked for; the reader's own complaints stay off stderr.
TEST(WordReading, WithoutLanguageDataTheCharactersComeUnread) {
    const glyphscope::testing::TempFolder empty;
    const ScopedEnvironment prefix("TESSDATA_PREFIX", empty.path().string());
    const Bitmap picture = drawnWordFromFile(kSans, U"Rag");
    ::testing::internal::CaptureStderr();
    const WordReading reading = readWord(picture);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(reading.problem.find("eng.traineddata"), std::string::npos) << reading.problem;
    EXPECT_NE(reading.problem.find(empty.path().string()), std::string::npos) << reading.problem;
    EXPECT_EQ(boxesOf(reading), cutBoxes(picture, 0));
    for (const ReadCharacter& character : reading.characters)
        EXPECT_TRUE(character.text.empty());
}

} // namespace
