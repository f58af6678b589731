/*
 * Tests the interrupted-build marker file and the problem-font helpers on real files in a
 * temporary folder. Writing the marker replaces its content with one CR LF-ended line, reading
 * splits the file into lines, recordedFontPath picks the first of them, and deleting also succeeds
 * when no marker exists. Read and write failures surface as Error. The problem-font tests move a
 * font into a folder that may not exist yet, also across file systems, and delete only regular
 * files.
 */
#include "engine/fontdb/BuildMarker.h"

#include "platform/Error.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace glyphscope;
using glyphscope::testing::readFile;
using glyphscope::testing::TempFolder;
using glyphscope::testing::writeFile;
namespace fs = std::filesystem;

TEST(BuildMarker, HoldsOneCrLfLineThatIsReadBack) {
    TempFolder folder;
    const auto marker = folder / "lastreadeddatabasefile.log";
    // With no marker file yet, the read returns an empty result rather than throwing.
    EXPECT_FALSE(readInterruptedBuildMarker(marker));

    writeInterruptedBuildMarker(marker, "/fonts/first.ttf");
    // This second write replaces the first, so the file only ever holds the latest path, ended by
    // CR LF.
    writeInterruptedBuildMarker(marker, "/fonts/Ünïcode bad.ttf");
    EXPECT_EQ(readFile(marker), "/fonts/Ünïcode bad.ttf\r\n");
    const auto lines = readInterruptedBuildMarker(marker);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, std::vector<std::string>{"/fonts/Ünïcode bad.ttf"});
    EXPECT_EQ(recordedFontPath(*lines), "/fonts/Ünïcode bad.ttf");

    EXPECT_TRUE(deleteInterruptedBuildMarker(marker));
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(deleteInterruptedBuildMarker(marker)); // already gone is fine
}

TEST(BuildMarker, LinesAreSplitAtAnyLineEnd) {
    struct Case {
        std::string content;
        std::vector<std::string> lines;
        std::string shown;
    };
    // An empty file gives no lines, and recordedFontPath then returns the fixed text; a trailing
    // line end adds no line, but an empty line between two ends does.
    const Case cases[] = {
        {"", {}, "No invalid file recorded!"},
        {"/a.ttf", {"/a.ttf"}, "/a.ttf"},
        {"/a.ttf\n/b.ttf\n", {"/a.ttf", "/b.ttf"}, "/a.ttf"},
        {"/a.ttf\r\n\r\n", {"/a.ttf", ""}, "/a.ttf"},
        {"\r\n/b.ttf", {"", "/b.ttf"}, ""},
    };
    TempFolder folder;
    const auto marker = folder / "marker.log";
    for (const Case& c : cases) {
        writeFile(marker, c.content);
        const auto lines = readInterruptedBuildMarker(marker);
        ASSERT_TRUE(lines);
        EXPECT_EQ(*lines, c.lines) << c.content;
        EXPECT_EQ(recordedFontPath(*lines), c.shown) << c.content;
    }
}

TEST(BuildMarker, UnreadableOrUnwritableMarkerRaisesIo) {
    TempFolder folder;
    // A folder in the marker's place makes the read throw, and a plain file used as a parent
    // folder makes the write throw.
    fs::create_directory(folder / "marker.log"); // a folder where the file should be
    EXPECT_THROW(readInterruptedBuildMarker(folder / "marker.log"), Error);
    writeFile(folder / "file", "x");
    EXPECT_THROW(writeInterruptedBuildMarker(folder / "file" / "marker.log", "/a.ttf"), Error);
}

TEST(ProblemFonts, MoveCreatesTheFolderAndReplacesAFileOfTheSameName) {
    TempFolder folder;
    const auto font = folder / "fonts" / "bad.ttf";
    const auto problems = folder / "app" / "Problem Fonts";
    writeFile(font, "new content");
    writeFile(problems / "bad.ttf", "old content");
    EXPECT_TRUE(MoveToProblemFonts(font, problems));
    EXPECT_FALSE(fs::exists(font));
    EXPECT_EQ(readFile(problems / "bad.ttf"), "new content");

    // The font was moved away above, so there is nothing to move and false comes back.
    EXPECT_FALSE(MoveToProblemFonts(font, problems)); // nothing left to move
    writeFile(font, "again");
    EXPECT_TRUE(MoveToProblemFonts(font, folder / "fresh" / "Problem Fonts"));
    EXPECT_EQ(readFile(folder / "fresh" / "Problem Fonts" / "bad.ttf"), "again");
}

TEST(ProblemFonts, MoveWorksAcrossFileSystems) {
    TempFolder target;
    struct stat shm {
    }, tmp{};
    // Runs only where /dev/shm is writable and lies on another device than the temporary folder,
    // so the move cannot be a plain rename.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(target.path().c_str(), &tmp) != 0 ||
        shm.st_dev == tmp.st_dev || ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second writable file system at /dev/shm";
    // The process id keeps two concurrent test runs from using the same file name.
    const fs::path font = fs::path("/dev/shm") / ("fontdb-move-" + std::to_string(::getpid()));
    writeFile(font, "across");
    EXPECT_TRUE(MoveToProblemFonts(font, target / "Problem Fonts"));
    EXPECT_FALSE(fs::exists(font));
    EXPECT_EQ(readFile(target / "Problem Fonts" / font.filename()), "across");
}

TEST(ProblemFonts, DeleteRemovesOnlyAnExistingFile) {
    TempFolder folder;
    writeFile(folder / "bad.fon", "x");
    EXPECT_TRUE(deleteFontFile(folder / "bad.fon"));
    EXPECT_FALSE(fs::exists(folder / "bad.fon"));
    EXPECT_FALSE(deleteFontFile(folder / "bad.fon"));
    EXPECT_FALSE(deleteFontFile(folder.path())); // a folder is no font file
    EXPECT_TRUE(fs::exists(folder.path()));
}
