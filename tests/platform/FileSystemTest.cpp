/*
 * Tests the platform file-system layer. Attribute numbers are worked out from a mode and a name,
 * both as constants and for a real file. A mount table is parsed and then reduced to a drive list
 * with labels and checked flags. Folders are listed, keeping entries of every kind except folder
 * links and other file systems. The program's own small files are read only when they are regular
 * files within a size limit.
 */
#include "platform/FileSystem.h"

#include "platform/Error.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace glyphscope;
using glyphscope::testing::TempFolder;
using glyphscope::testing::Watchdog;
using glyphscope::testing::writeFile;
namespace fs = std::filesystem;

// The cases give 32 for a writable regular file, plus 1 when the owner write bit is clear and plus
// 2 for a leading dot. So 0444 gives 33, a dotted 0644 file gives 34, and both together give 35.
// 0466 still gives 33 because only the owner's write bit counts, and a folder gives 16 without the
// 32.
TEST(FileSystem, AttributesFollowOwnerWriteBitAndLeadingDot) {
    struct Case {
        const char* name;
        unsigned mode;
        std::uint32_t attributes;
    };
    for (const Case& c : {Case{"a.fon", S_IFREG | 0644, 32}, Case{"a.fon", S_IFREG | 0444, 33},
                          Case{".a.fon", S_IFREG | 0644, 34}, Case{".a.fon", S_IFREG | 0400, 35},
                          Case{"a.fon", S_IFREG | 0466, 33}, Case{"fonts", S_IFDIR | 0755, 16}})
        EXPECT_EQ(fileAttributes(c.name, c.mode), c.attributes) << c.name << " " << c.mode;

    TempFolder folder;
    writeFile(folder / "ro.FON", "x");
    // Setting permissions replaces them all, so the owner loses write and the path overload must
    // read 33 from the disk.
    fs::permissions(folder / "ro.FON", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(fileAttributes(folder / "ro.FON"), 33u);
    // A path that does not exist gives a result that tests false instead of a number.
    EXPECT_FALSE(fileAttributes(folder / "missing.FON"));
}

TEST(FileSystem, DrivesAreLocalDiskMountsWithFixedDisksChecked) {
    // The mount point of the USB line carries the octal escape \040, which the parser must turn
    // into a space.
    const std::string table = "proc /proc proc rw 0 0\n"
                              "sysfs /sys sysfs rw 0 0\n"
                              "tmpfs /dev/shm tmpfs rw 0 0\n"
                              "/dev/vda / ext4 rw 0 0\n"
                              "/dev/sdb1 /media/usb\\040stick vfat rw 0 0\n"
                              "/dev/sr0 /media/cd iso9660 ro 0 0\n"
                              "server:/export /mnt/share nfs4 rw 0 0\n"
                              "/dev/vda /srv ext4 rw 0 0\n"
                              "/dev/vdb /data ext4 rw 0 0\n"
                              "/dev/vdc /data xfs rw 0 0\n";
    const auto mounts = parseMountTable(table);
    // All ten lines are parsed, pseudo and network file systems included; only drivesFromMounts
    // leaves them out.
    ASSERT_EQ(mounts.size(), 10u);
    EXPECT_EQ(mounts[4].mountPoint, "/media/usb stick");

    // The first callback answers true only for /dev/sdb1, which becomes the Removable Disk entry.
    // The second gives a label only for /dev/vdc, and that label then names its drive.
    const auto drives = drivesFromMounts(
        mounts, [](const std::string& device) { return device == "/dev/sdb1"; },
        [](const std::string& device) { return device == "/dev/vdc" ? "Archive" : ""; });
    struct Expected {
        const char* text;
        bool checked;
    };
    // Ten mounts give five drives: proc, sysfs, tmpfs and nfs4 are dropped, and the two /data
    // lines make one. Only the root and the labelled /data drive are checked; the removable, CD
    // and repeated /srv drives are not.
    const Expected expected[] = {
        {"Local Disk (/)", true},        {"Removable Disk (/media/usb stick)", false},
        {"CD Drive (/media/cd)", false}, {"Local Disk (/srv)", false}, // the root's disk again
        {"Archive (/data)", true}, // the later mount hides the earlier one
    };
    ASSERT_EQ(drives.size(), std::size(expected));
    for (std::size_t i = 0; i < drives.size(); ++i) {
        EXPECT_EQ(drives[i].text, expected[i].text);
        EXPECT_EQ(drives[i].checked, expected[i].checked) << expected[i].text;
    }
}

// Runs against this machine's real mounts, so it only checks what any Linux root must show.
TEST(FileSystem, ThisMachinesRootIsACheckedDriveAndIsReady) {
    const auto drives = localDrives();
    const auto root = std::find_if(drives.begin(), drives.end(),
                                   [](const Drive& d) { return d.mountPoint == "/"; });
    ASSERT_NE(root, drives.end());
    EXPECT_TRUE(root->checked);
    EXPECT_TRUE(root->text.ends_with(" (/)")) << root->text;
    for (const Drive& drive : drives)
        EXPECT_FALSE(drive.mountPoint == "/proc" || drive.mountPoint == "/sys") << drive.text;
    EXPECT_TRUE(DiskInDrive("/"));

    TempFolder folder;
    writeFile(folder / "file", "x");
    EXPECT_FALSE(DiskInDrive(folder / "missing"));
    // DiskInDrive is false for a regular file as well as for a missing path.
    EXPECT_FALSE(DiskInDrive(folder / "file"));
}

// The expected names are in byte order, where '.' sorts before letters. The folder link "linked"
// is left out, and nothing under "sub" appears because the listing does not recurse.
TEST(FileSystem, ListingKeepsHiddenEntriesAndLeavesOutFolderLinksAndMounts) {
    TempFolder folder;
    writeFile(folder / "b.ttf", "x");
    writeFile(folder / ".hidden.FON", "x");
    writeFile(folder / "sub" / "inner.ttf", "x");
    fs::create_directory_symlink(folder / "sub", folder / "linked");
    fs::create_symlink(folder / "b.ttf", folder / "alias.ttf");
    fs::create_symlink(folder / "nowhere.ttf", folder / "broken.ttf");
    ASSERT_EQ(::mkfifo((folder / "pipe.ttf").c_str(), 0644), 0);

    std::vector<std::string> names;
    std::vector<FolderEntry::Kind> kinds;
    for (const FolderEntry& entry : listFolder(folder.path())) {
        names.push_back(entry.name);
        kinds.push_back(entry.kind);
        if (entry.name == ".hidden.FON") {
            // 34 is a writable regular file (32) plus 2 for the leading dot.
            EXPECT_EQ(entry.attributes, 34u);
        }
    }
    using K = FolderEntry::Kind;
    EXPECT_EQ(names, (std::vector<std::string>{".hidden.FON", "alias.ttf", "b.ttf", "broken.ttf",
                                               "pipe.ttf", "sub"}));
    // A link to a file counts as File, while a broken link and the FIFO both count as Other.
    EXPECT_EQ(kinds, (std::vector<K>{K::File, K::File, K::File, K::Other, K::Other, K::Folder}));
    // A missing folder gives an empty list rather than an error.
    EXPECT_TRUE(listFolder(folder / "missing").empty());

    // /proc is another file system mounted inside the root folder.
    std::vector<std::string> rootNames;
    for (const FolderEntry& entry : listFolder("/"))
        rootNames.push_back(entry.name);
    // proc is left out because it is a separate mount under the root, while etc, an ordinary
    // folder, is kept.
    EXPECT_EQ(std::count(rootNames.begin(), rootNames.end(), "proc"), 0);
    EXPECT_EQ(std::count(rootNames.begin(), rootNames.end(), "etc"), 1);
}

// The program's own small files (settings, markers) are read only when they are regular files
// of a sane size: a FIFO with a settings file's name held the window for good, and a huge file
// would be read into memory whole.
TEST(FileSystem, SmallFilesAreReadOnlyWhenRegularAndSmall) {
    TempFolder scratch;
    writeFile(scratch / "settings.ini", "[Section]\r\nKey=1\r\n");
    writeFile(scratch / "large.ini", std::string(2000, 'x'));
    ASSERT_EQ(::mkfifo(scratch.file("pipe.ini").c_str(), 0600), 0);
    fs::create_directory(scratch / "folder.ini");

    // The content comes back byte for byte, CR LF line ends included.
    EXPECT_EQ(readSmallFile(scratch / "settings.ini", 1000), "[Section]\r\nKey=1\r\n");
    // A missing file gives nullopt; only files that exist but are unfit throw.
    EXPECT_EQ(readSmallFile(scratch / "missing.ini", 1000), std::nullopt);
    struct Case {
        const char* name;
        const char* reason;
    };
    // Guards the loop below for ten seconds, labelled "reading a FIFO", because opening a FIFO
    // that has no writer can block.
    const Watchdog watchdog("reading a FIFO", std::chrono::seconds(10));
    for (const Case& c :
         {Case{"pipe.ini", "not a regular file"}, Case{"folder.ini", "not a regular file"},
          Case{"large.ini", "2000 bytes, more than this file holds (1000 at most)"}}) {
        const std::string path = scratch.file(c.name);
        try {
            readSmallFile(path, 1000);
            ADD_FAILURE() << path << " was read";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), ErrorKind::Io);
            // The whole message is fixed: the quoted path, then the reason from the case.
            EXPECT_EQ(std::string(error.what()), "Cannot read \"" + path + "\": " + c.reason);
        }
    }
}
