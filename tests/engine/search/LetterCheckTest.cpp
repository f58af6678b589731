// Letters the reader got wrong, put right by the faces that match the picture best; letters it
// got right, and the case of a letter, left as read.

#include "engine/search/LetterCheck.h"

#include "engine/imaging/CroppedCharacters.h"
#include "engine/search/SearchPipeline.h"
#include "support/DrawnCharacter.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace glyphscope;
namespace fs = std::filesystem;

namespace {

const std::string kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

// The letters drawn with the font file, each said to be the letter of `read` at its place.
std::vector<SampleCharacter> misread(const std::string& font, std::u32string_view drawn,
                                     std::u32string_view read) {
    std::vector<SampleCharacter> characters;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        characters.push_back(
            {glyphscope::testing::drawnCharacterFromFile(font, drawn[i], 48), read[i]});
    return characters;
}

class NoStop : public JobControl {
public:
    bool stopRequested() const override { return false; }
};

} // namespace

TEST(LetterCheck, TheBestFacesPutAMisreadLetterRightAndKeepTheRest) {
    const glyphscope::testing::TempFolder fonts;
    fs::copy_file(kSerif, fonts.path() / "serif.ttf");
    const std::string serif = (fonts.path() / "serif.ttf").string();
    const std::vector<MatchRow> rows = {MatchRow{"DejaVu Serif", 90, serif}};
    struct Case {
        std::u32string drawn, read, checked;
    };
    const Case cases[] = {
        {U"Rag", U"Raq", U"Rag"}, // a "g" read as a "q"
        {U"Rag", U"fag", U"Rag"}, // an "R" read as an "f"
        {U"Rag", U"Rag", U"Rag"}, // read right
        {U"Sox", U"SOx", U"SOx"}, // the case is the reader's to tell: the line shows it
    };
    for (const Case& c : cases) {
        const std::vector<char32_t> letters =
            checkedLetters(misread(serif, c.drawn, c.read), rows, false, false);
        EXPECT_EQ(std::u32string(letters.begin(), letters.end()), c.checked)
            << std::string(c.read.begin(), c.read.end());
    }
}

TEST(LetterCheck, ASearchOfReadLettersEndsWithTheCheckedOnes) {
    const glyphscope::testing::TempFolder fonts;
    for (const char* name : {"DejaVuSerif.ttf", "DejaVuSans.ttf", "DejaVuSansMono.ttf"})
        fs::copy_file(fs::path("/usr/share/fonts/truetype/dejavu") / name, fonts.path() / name);
    const std::string serif = (fonts.path() / "DejaVuSerif.ttf").string();
    SearchRequest request;
    for (SampleCharacter& character : misread(serif, U"Rag", U"Raq"))
        request.characters.push_back({fitSampleToBox(character.picture, 0),
                                      std::move(character.picture), character.codepoint});
    request.source.kind = FontSource::Folders;
    request.source.folder = fonts.path().string();
    request.checkReadLetters = true;
    NoStop control;
    SearchSink sink;
    const SearchResult result = runSearch(request, control, sink);

    EXPECT_EQ(std::u32string(result.letters.begin(), result.letters.end()), U"Rag");
    ASSERT_FALSE(result.rows.empty());
    EXPECT_EQ(result.rows.front().path, serif);
    EXPECT_EQ(result.rows.front().characterScores.size(), 3u);

    request.checkReadLetters = false; // letters the user gave are searched as they are
    const SearchResult given = runSearch(request, control, sink);
    EXPECT_EQ(std::u32string(given.letters.begin(), given.letters.end()), U"Raq");
}
