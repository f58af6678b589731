/*
 * Checks that ScanDirectoryfolder fills a list of font file paths and a list of folders holding
 * them, from the root only or from every subfolder, calling the given callback once per folder
 * walked.
 */
#include "engine/preview/FontFolderListing.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace glyphscope {
namespace {

using testing::TempFolder;
using testing::writeFile;

TEST(FontFolderListing, ListsFontFilesWithOrWithoutSubfolders) {
    TempFolder folder;
    for (const char* name : {"b.TTF", "a.ttf", "notes.txt", "raster.fon", "outlines.pfb",
                             "empty/readme", "sub/c.otf", "sub/deeper/d.pfm", "sub/deeper/e.TtC"})
        writeFile(folder / name, "x");
    const std::string root = folder.path().string();

    std::vector<std::string> list, folders;
    ScanDirectoryfolder(folder.path(), list, folders, false);
    // Extensions match whatever their case, and .fon, .pfb and .txt are left out; paths come
    // sorted by name.
    EXPECT_EQ(list, (std::vector<std::string>{root + "/a.ttf", root + "/b.TTF"}));
    EXPECT_EQ(folders, std::vector<std::string>{root});

    list.clear();
    folders.clear();
    int walked = 0;
    ScanDirectoryfolder(folder.path(), list, folders, true, [&] { ++walked; });
    EXPECT_EQ(list,
              (std::vector<std::string>{root + "/a.ttf", root + "/b.TTF", root + "/sub/c.otf",
                                        root + "/sub/deeper/d.pfm", root + "/sub/deeper/e.TtC"}));
    EXPECT_EQ(folders, (std::vector<std::string>{root, root + "/sub", root + "/sub/deeper"}));
    // Four walks: the root, empty, sub and sub/deeper; only the three that hold fonts appear in
    // folders.
    EXPECT_EQ(walked, 4); // the folder without fonts is walked too
}

} // namespace
} // namespace glyphscope
