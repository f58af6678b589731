// What stands in the way of opening a path, as every message about a path says it.

#include "platform/PathTrouble.h"

#include "support/TempFolder.h"
#include "support/Watchdog.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace glyphscope;
using glyphscope::testing::TempFolder;
namespace fs = std::filesystem;

// The table pairs each entry with its expected trouble when checked as a file and when checked as
// a folder: "font.ttf/below" runs through a regular file, "link.ttf" is followed to its target,
// and "pipe" is neither regular nor a folder.
TEST(PathTrouble, EachObstacleIsToldApartForFilesAndFolders) {
    TempFolder scratch;
    glyphscope::testing::writeFile(scratch / "font.ttf", "bytes");
    fs::create_directory(scratch / "folder");
    ASSERT_EQ(::mkfifo(scratch.file("pipe").c_str(), 0600), 0);
    // The relative target "loop" resolves inside scratch to the link itself, so following it never
    // reaches a real entry.
    fs::create_symlink("loop", scratch / "loop");
    fs::create_symlink("font.ttf", scratch / "link.ttf");
    struct Case {
        const char* name;
        PathTrouble asFile;
        PathTrouble asFolder;
    };
    const Case cases[] = {
        {"font.ttf", PathTrouble::None, PathTrouble::NotFolder},
        {"link.ttf", PathTrouble::None, PathTrouble::NotFolder},
        {"folder", PathTrouble::IsFolder, PathTrouble::None},
        {"absent", PathTrouble::Missing, PathTrouble::Missing},
        {"font.ttf/below", PathTrouble::Missing, PathTrouble::Missing},
        {"pipe", PathTrouble::NotRegular, PathTrouble::NotFolder},
        {"loop", PathTrouble::LinkLoop, PathTrouble::LinkLoop},
    };
    // A watchdog labelled for the FIFO case is held across the whole loop, because opening a pipe
    // for reading blocks until a writer appears.
    const glyphscope::testing::Watchdog watchdog("opening a FIFO", std::chrono::seconds(10));
    for (const Case& c : cases) {
        EXPECT_EQ(checkPath(scratch / c.name, PathUse::File).trouble, c.asFile) << c.name;
        EXPECT_EQ(checkPath(scratch / c.name, PathUse::Folder).trouble, c.asFolder) << c.name;
    }
}

TEST(PathTrouble, ALockedFileOrFolderCarriesTheSystemsReason) {
    // Root is exempt from permission bits, so mode 0 would refuse nothing and both expectations
    // would fail.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may read anything: no permission is refused";
    TempFolder scratch;
    glyphscope::testing::writeFile(scratch / "locked.ttf", "bytes");
    fs::create_directory(scratch / "locked");
    ASSERT_EQ(::chmod(scratch.file("locked.ttf").c_str(), 0), 0);
    // Mode 0 on the folder also bars entering it, so after the checks it is given 0700 again.
    ASSERT_EQ(::chmod(scratch.file("locked").c_str(), 0), 0);
    for (const auto& [name, use] :
         {std::pair{"locked.ttf", PathUse::File}, std::pair{"locked", PathUse::Folder}}) {
        const PathCheck check = checkPath(scratch / name, use);
        EXPECT_EQ(check.trouble, PathTrouble::Unreadable) << name;
        // The check keeps the errno the system reported, so messages can give the system's own
        // reason.
        EXPECT_EQ(check.error, EACCES) << name;
    }
    ::chmod(scratch.file("locked").c_str(), 0700);
}
