// A variable font takes part in a search as each of its named instances, under the instance's
// name and at the font file's path, from a folder and from a database alike.

#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontdb/FontFilter.h"
#include "engine/imaging/CroppedCharacters.h"
#include "engine/search/SearchPipeline.h"
#include "support/DrawnCharacter.h"
#include "support/QuietSearch.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace glyphscope;
namespace fs = std::filesystem;

namespace {

const fs::path kFixtures(GLYPHSCOPE_FONT_FIXTURES);

// The "R" of the Black instance (at 40 points, as a picture of text would give it); the folder
// holds the variable font, a copy of it and a static font, and a database lists the variable font.
class VariableFontSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(kFixtures / "variable.ttf", variable());
        fs::copy_file(kFixtures / "variable.ttf", temp.path() / "z-copy.ttf");
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                      temp.path() / "DejaVuSans-Bold.ttf");
    }

    SearchRequest request(FontSource source, bool refine) const {
        FontRegistry registry;
        registry.add(variable().string());
        const Bitmap cut = glyphscope::testing::drawnCharacter(registry, "GS Vary Black", U'R', 40);
        SearchRequest request = glyphscope::testing::oneCharacterSearch(cut, U'R', source, refine);
        request.source.folder = temp.path().string();
        request.source.database = database.get();
        request.source.filter = &filter;
        // Low enough that the Regular instance is listed too, as a row of its own.
        request.settings.threshold = kLowestThreshold;
        return request;
    }
    fs::path variable() const { return temp.path() / "variable.ttf"; }

    glyphscope::testing::TempFolder temp;
    std::unique_ptr<DatabaseFile> database;
    FontFilter filter;
};

TEST_F(VariableFontSearchTest, TheDrawnInstanceIsFirstAndEachInstanceIsARowOfItsOwn) {
    database = std::make_unique<DatabaseFile>(temp.path() / "CBase.DAT");
    database->WriteNewCompRec(
        {"GS Vary Regular", "Dontcare", "Regular", variable().string(), "3", "400"});
    for (const FontSource source : {FontSource::Folders, FontSource::Database})
        for (const bool refine : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "source " << int(source) << " refine " << refine);
            const SearchResult result = glyphscope::testing::runQuietly(request(source, refine));
            ASSERT_FALSE(result.rows.empty());
            const MatchRow& first = result.rows.front();
            EXPECT_EQ(first.faceName, "GS Vary Black");
            EXPECT_EQ(first.path, variable().string()) << "the row's path is the font file";
            EXPECT_EQ(first.percentage, 100);
            // The instances share a path and the bytes of their file: still two rows, each with
            // the file's copy as another path when the folder holds it. The Regular one is far
            // below the threshold, but a refined search re-scores and lists every candidate here.
            if (!refine)
                continue;
            const auto regular =
                std::find_if(result.rows.begin(), result.rows.end(),
                             [](const MatchRow& row) { return row.faceName == "GS Vary Regular"; });
            ASSERT_NE(regular, result.rows.end());
            EXPECT_LT(regular->percentage, first.percentage);
            EXPECT_EQ(regular->path, first.path);
            const std::vector<std::string> copies =
                source == FontSource::Folders
                    ? std::vector<std::string>{(temp.path() / "z-copy.ttf").string()}
                    : std::vector<std::string>{};
            EXPECT_EQ(first.otherPaths, copies);
            EXPECT_EQ(regular->otherPaths, copies);
        }
}

} // namespace
