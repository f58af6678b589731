#include "platform/Utf8Text.h"

#include "platform/FaceNameKey.h"

#include <gtest/gtest.h>
#include <optional>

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

// Decoding takes valid UTF-8 only: the edges of each length, and the forms that are refused
// (overlong, surrogates, past U+10FFFF, cut or broken sequences).
TEST(Utf8Text, CodePointsOfValidTextOnly) {
    const struct {
        std::string text;
        std::optional<std::u32string> codes;
    } cases[] = {
        {"Rag", U"Rag"},
        {"\x7F\xC2\x80\xDF\xBF", std::u32string{0x7F, 0x80, 0x7FF}},
        {"\xE0\xA0\x80\xED\x9F\xBF\xEF\xBF\xBF", std::u32string{0x800, 0xD7FF, 0xFFFF}},
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", std::u32string{0x10000, 0x10FFFF}},
        {"\xC0\xAF", std::nullopt},         // overlong "/"
        {"\xE0\x9F\xBF", std::nullopt},     // overlong U+07FF
        {"\xED\xA0\x80", std::nullopt},     // a surrogate
        {"\xF4\x90\x80\x80", std::nullopt}, // past U+10FFFF
        {"a\xE2\x82", std::nullopt},        // cut at the end
        {"\xE2\x28\xA1", std::nullopt},     // a broken continuation
        {"\xFF", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codePoints(c.text), c.codes) << c.text;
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
