// An installed variable font takes part in a search of the installed fonts as each of its named
// instances too, though the system lists it once: the font is installed for the test alone, in
// a data folder of its own (fontconfig reads $XDG_DATA_HOME/fonts), before the program first
// asks the system for its fonts.

#include "engine/imaging/CroppedCharacters.h"
#include "engine/search/SearchPipeline.h"
#include "platform/FontRegistry.h"
#include "support/DrawnCharacter.h"
#include "support/QuietSearch.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace glyphscope;
namespace fs = std::filesystem;

namespace {

TEST(InstalledVariableFont, TheDrawnInstanceIsFoundAmongTheInstalledFonts) {
    glyphscope::testing::TempFolder home;
    const fs::path installed = home.path() / "data" / "fonts" / "gs-vary.ttf";
    fs::create_directories(installed.parent_path());
    fs::copy_file(fs::path(GLYPHSCOPE_FONT_FIXTURES) / "variable.ttf", installed);
    ::setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home.path() / "cache").c_str(), 1);

    FontRegistry registry;
    registry.add(installed.string());
    const Bitmap cut = glyphscope::testing::drawnCharacter(registry, "GS Vary Black", U'R', 40);
    for (const bool refine : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "refine " << refine);
        const SearchResult result = glyphscope::testing::runQuietly(
            glyphscope::testing::oneCharacterSearch(cut, U'R', FontSource::System, refine));
        ASSERT_FALSE(result.rows.empty());
        EXPECT_EQ(result.rows.front().faceName, "GS Vary Black");
        EXPECT_EQ(result.rows.front().percentage, 100);
        EXPECT_EQ(result.rows.front().path, installed.string());
    }
}

} // namespace
