/*
 * Tests compareWord, which draws a word in a named face to match a picture of that word and marks
 * each pixel as ink both hold, ink only the picture holds or ink only the face holds. It gives an
 * empty comparison when there is nothing to compare. The helpers count those marks and count the
 * picture rows that hold black ink.
 */
#include "engine/preview/WordComparison.h"

#include "engine/imaging/TextCut.h"
#include "platform/FontRegistry.h"
#include "support/DrawnCharacter.h"

#include <gtest/gtest.h>

namespace glyphscope {
namespace {

// Fonts are read from these fixed system paths.
constexpr const char* kSerif = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Counts of the three kinds of ink; with 60 shared and 20 of each other kind, agreement is 60 /
// 100 = 0.6.
struct Tally {
    int shared = 0, pictureOnly = 0, faceOnly = 0;
    // The share of all ink that both hold.
    double agreement() const { return double(shared) / (shared + pictureOnly + faceOnly); }
};

Tally tally(const WordComparison& comparison) {
    Tally counts;
    for (const InkOverlap pixel : comparison.overlap) {
        counts.shared += pixel == InkOverlap::Shared;
        counts.pictureOnly += pixel == InkOverlap::PictureOnly;
        counts.faceOnly += pixel == InkOverlap::FaceOnly;
    }
    return counts;
}

// A row counts once any pixel in it is exactly black; the inner loop stops at the first such
// pixel.
int inkRows(const Bitmap& picture) {
    int rows = 0;
    for (int y = 0; y < picture.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < picture.width() && !ink; ++x)
            ink = picture.pixel(x, y) == kBlack;
        rows += ink;
    }
    return rows;
}

// The word in the face it was drawn with lines up with the picture, at its ink height, whatever
// size lettering is drawn at; another design leaves ink of its own and of the picture's.
TEST(WordComparison, TheDrawingFaceLinesUpAndAnotherDoesNot) {
    FontRegistry registry;
    registry.add(kSerif);
    registry.add(kSans);
    const std::string serif = registry.familyNameOfFile(kSerif);
    const std::string sans = registry.familyNameOfFile(kSans);
    for (const double points : {40.0, 72.0, 120.0}) {
        SCOPED_TRACE(points);
        const Bitmap word =
            wordPicture(testing::wordPictureFromFile(kSerif, U"Handgloves", points));
        const WordComparison same = compareWord(registry, word, U"Handgloves", serif);
        ASSERT_FALSE(same.empty());
        EXPECT_EQ(same.picture.width(), same.candidate.width());
        // An equal row count means the face was drawn at the picture's ink height.
        EXPECT_EQ(inkRows(same.candidate), inkRows(same.picture));
        EXPECT_GT(tally(same).agreement(), 0.6);

        const WordComparison other = compareWord(registry, word, U"Handgloves", sans);
        ASSERT_FALSE(other.empty());
        EXPECT_LT(tally(other).agreement(), tally(same).agreement() - 0.2)
            << tally(same).agreement();
        EXPECT_GT(tally(other).pictureOnly, 0);
        EXPECT_GT(tally(other).faceOnly, 0);
    }
}

// A missing character, empty text or an inkless picture each leave nothing to compare.
TEST(WordComparison, NothingToCompareGivesNoComparison) {
    FontRegistry registry;
    registry.add(kSerif);
    const std::string serif = registry.familyNameOfFile(kSerif);
    const Bitmap word = wordPicture(testing::wordPictureFromFile(kSerif, U"Ab"));
    EXPECT_TRUE(compareWord(registry, word, U"A\u4E00", serif).empty()); // a letter it lacks
    EXPECT_TRUE(compareWord(registry, word, U"", serif).empty());
    EXPECT_TRUE(compareWord(registry, Bitmap(30, 20), U"Ab", serif).empty()); // no ink
}

} // namespace
} // namespace glyphscope
