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
                  {"Grüne Schrift", "80.00", "/fonts/grün.otf", ""}});
    // A re-scored row carries its refined score, the one the list is ranked by, as a fourth
    // column; the first three stay as they were for readers of older lists.
    EXPECT_EQ(testing::readFile(file), "12/12/2026 21:30:05\r\n"
                                       "\r\n"
                                       "\r\n"
                                       "DejaVu Sans\t98.25\t/fonts/DejaVuSans.ttf\t91.50\r\n"
                                       "Grüne Schrift\t80.00\t/fonts/grün.otf\r\n");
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
