#include "platform/Utf8Text.h"

#include "platform/FaceNameKey.h"

#include <gtest/gtest.h>

namespace glyphscope {
namespace {

// A cut counts code points and never leaves part of a byte sequence behind.
TEST(Utf8Text, FirstCharactersCountsCodePoints) {
    const std::string euro = "\xE2\x82\xAC", clef = "\xF0\x9D\x84\x9E", eAcute = "\xC3\xA9";
    const struct {
        std::string text;
        std::size_t count;
        std::string cut;
    } cases[] = {
        {"Courier", 4, "Cour"},
        {"Courier", 0, ""},
        {"Courier", 40, "Courier"},
        {"", 3, ""},
        {eAcute + euro + clef + "x", 1, eAcute},
        {eAcute + euro + clef + "x", 2, eAcute + euro},
        {eAcute + euro + clef + "x", 3, eAcute + euro + clef},
        {eAcute + euro + clef + "x", 4, eAcute + euro + clef + "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstCharacters(c.text, c.count), c.cut) << c.text << " " << c.count;
        EXPECT_EQ(characterCount(firstCharacters(c.text, c.count)),
                  std::min(c.count, characterCount(c.text)));
    }
}

// The face name a logical font holds keeps its letters as they are; only the lookup key folds.
TEST(Utf8Text, FaceNamesAreCutToThirtyOneCharactersKeepingCase) {
    const std::string name = "DejaVu Sans Condensed Bold Oblique";
    EXPECT_EQ(cutToFaceNameLength(name), "DejaVu Sans Condensed Bold Obli");
    EXPECT_EQ(cutToFaceNameLength(std::string(30, 'A') + "\xC3\x89Z"),
              std::string(30, 'A') + "\xC3\x89");
    EXPECT_EQ(faceNameKey(name), "dejavu sans condensed bold obli");
}

} // namespace
} // namespace glyphscope
