#include "platform/SettingsStore.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace glyphscope;
using glyphscope::testing::readFile;
using glyphscope::testing::TempFolder;
using glyphscope::testing::writeFile;
namespace fs = std::filesystem;

// Dotfile managers keep the settings in a folder of their own and link them into place: a
// save must write the link's target, never put a plain file where the link was.
TEST(SettingsStore, ALinkedSettingsFileStaysALink) {
    TempFolder temp;
    const fs::path real = temp / "dotfiles" / "glyphscope.ini";
    const fs::path file = temp / "data" / "glyphscope.ini";
    writeFile(real, "[GSSettings]\r\ncbfon_Checked=FALSE\r\n");
    fs::create_directories(file.parent_path());
    fs::create_symlink("../dotfiles/glyphscope.ini", file);

    SettingsStore store(file);
    store.load();
    store.writeBool("GSSettings", "cbfon_Checked", true);
    store.save();

    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(readFile(real), "[GSSettings]\r\ncbfon_Checked=TRUE\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(real.parent_path()), fs::directory_iterator()),
              1)
        << "the temporary file was left behind";
}

TEST(SettingsStore, TheFirstSaveCreatesThePlainFile) {
    TempFolder temp;
    const fs::path file = temp / "data" / "glyphscope.ini";
    SettingsStore store(file);
    store.load();
    store.writeBool("GSSettings", "cbfon_Checked", true);
    store.save();
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(readFile(file), "[GSSettings]\r\ncbfon_Checked=TRUE\r\n");
}

// A file cut off after a carriage return (an editor that wrote CRLF, stopped half-way) ends
// in a bare CR. A value must read the same before and after another key is added behind it,
// which gives that line a proper line end.
TEST(SettingsStore, ABareCarriageReturnAtTheEndIsNotPartOfTheValue) {
    TempFolder folder;
    const fs::path file = folder.path() / "glyphscope.ini";
    writeFile(file, "[ImageForm]\nimagedlg_InitialDir=/home/ann/Pictures\r");
    SettingsStore store(file);
    store.load();
    EXPECT_EQ(store.readString("ImageForm", "imagedlg_InitialDir", ""), "/home/ann/Pictures");

    store.writeInteger("ImageForm", "Wizard_Width", 640);
    store.save();
    SettingsStore reloaded(file);
    reloaded.load();
    EXPECT_EQ(reloaded.readString("ImageForm", "imagedlg_InitialDir", ""), "/home/ann/Pictures");
    EXPECT_EQ(reloaded.readInteger("ImageForm", "Wizard_Width", 0), 640);
}
