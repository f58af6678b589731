#include "engine/preview/SavedFontList.h"

#include "platform/Error.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace glyphscope {
namespace {

using testing::TempFolder;

TEST(SavedFontList, DateLineTwoEmptyLinesAndTabSeparatedRowsWithCrLf) {
    TempFolder folder;
    const auto file = folder / "fonts.txt";
    testing::writeFile(file,
                       "an older list that is longer than the new one ......................");
    saveFontList(file, "12/12/2026 21:30:05",
                 {{"DejaVu Sans", "98.25", "/fonts/DejaVuSans.ttf", "91.50"},
                  {"Grüne Schrift", "80.00", "/fonts/grün.otf", ""},
                  {"Copied", "79.00", "/a/c.ttf", "88.00", {"/b/c.ttf", "/c/c.ttf"}},
                  {"Copied once", "78.00", "/a/d.ttf", "", {"/b/d.ttf"}}});
    // A re-scored row carries its refined score, the one the list is ranked by, as a fourth
    // column; the first three stay as they were for readers of older lists. The other paths of
    // a face come after the fourth column, empty for a row that was not re-scored.
    EXPECT_EQ(testing::readFile(file), "12/12/2026 21:30:05\r\n"
                                       "\r\n"
                                       "\r\n"
                                       "DejaVu Sans\t98.25\t/fonts/DejaVuSans.ttf\t91.50\r\n"
                                       "Grüne Schrift\t80.00\t/fonts/grün.otf\r\n"
                                       "Copied\t79.00\t/a/c.ttf\t88.00\t/b/c.ttf\t/c/c.ttf\r\n"
                                       "Copied once\t78.00\t/a/d.ttf\t\t/b/d.ttf\r\n");
}

TEST(SavedFontList, FailedWriteThrowsAndLeavesNothingBehind) {
    TempFolder folder;
    EXPECT_THROW(saveFontList(folder / "missing/fonts.txt", "date", {}), Error);
    // A folder in the way of the file cannot be replaced; it stays, with no stray file beside.
    std::filesystem::create_directory(folder / "taken.txt");
    std::filesystem::create_directory(folder / "taken.txt/inside");
    EXPECT_THROW(saveFontList(folder / "taken.txt", "date", {}), Error);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.txt/inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

} // namespace
} // namespace glyphscope
