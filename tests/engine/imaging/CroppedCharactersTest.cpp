/*
 * Tests the code that turns a picture into numbered character files and the BMP writer those files
 * go through. SaveCroppedCharacters cuts each separate run of ink into its own file in a folder,
 * creating the folder on first use. Numbering continues from a count of the plain files already in
 * the folder, so repeated calls and saveAddedImage share one sequence. sampleBoxFor maps a resize
 * setting to a box, and fitSampleToBox shrinks only samples larger than that box. saveBmp writes
 * the 24-bit bottom-up files that LoadImageAsBitmap reads back here.
 */
#include "engine/imaging/CroppedCharacters.h"

#include "ImagingTestSupport.h"
#include "engine/imaging/BmpWriter.h"
#include "engine/imaging/ImageLoader.h"
#include "platform/Error.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace glyphscope;
using glyphscope::testing::bitmapFromRows;
using glyphscope::testing::rowsOf;
using glyphscope::testing::TempFolder;

namespace {

// Keeps only the file names, in the order the save call returned them, so numbering can be
// compared as one vector.
std::vector<std::string> namesOf(const std::vector<CroppedFile>& files) {
    std::vector<std::string> names;
    for (const CroppedFile& file : files)
        names.push_back(file.name);
    return names;
}

// Writes one byte so the path exists as a plain file and counts toward the numbering.
void touch(const std::filesystem::path& path) {
    std::ofstream(path) << "x";
}

Bitmap black(int width, int height) {
    Bitmap b(width, height);
    b.fill(kBlack);
    return b;
}

} // namespace

TEST(CroppedCharacters, EachInkRunBecomesTheNextNumberedFile) {
    TempFolder scratch;
    const auto folder = scratch.path() / "Qelt_Cropped_3"; // created on first use
    const Bitmap ab = bitmapFromRows({"......", ".#..#.", ".#.##.", "......"});

    // Two separate ink runs give two files numbered from 001; the second call finds those two
    // files already there and starts at 003.
    const auto first = SaveCroppedCharacters(ab, folder, "imgmod");
    EXPECT_EQ(namesOf(first), (std::vector<std::string>{"imgmod_001.BMP", "imgmod_002.BMP"}));
    const auto second = SaveCroppedCharacters(ab, folder, "imgmod");
    EXPECT_EQ(namesOf(second), (std::vector<std::string>{"imgmod_003.BMP", "imgmod_004.BMP"}));

    EXPECT_EQ(second[1].width, 2);
    EXPECT_EQ(second[1].height, 2);
    // The first run is the single column at x 1, cropped to its two inked rows; the fourth file is
    // the run at x 3 to 4, whose top-left pixel is paper.
    EXPECT_EQ(rowsOf(LoadImageAsBitmap((folder / "imgmod_001.BMP").string())),
              (std::vector<std::string>{"#", "#"}));
    EXPECT_EQ(rowsOf(LoadImageAsBitmap((folder / "imgmod_004.BMP").string())),
              (std::vector<std::string>{".#", "##"}));

    // A picture with no ink writes nothing, so the count stays at the four files written above.
    EXPECT_TRUE(SaveCroppedCharacters(Bitmap(5, 5), folder, "imgmod").empty());
    EXPECT_EQ(CountCroppedFiles(folder), 4);
}

// The first candidate number is the plain-file count plus one; a name already in use moves it on
// to the next number.
TEST(CroppedCharacters, NumberingCountsPlainFilesAndSkipsTakenNames) {
    TempFolder scratch;
    const auto& folder = scratch.path();
    EXPECT_EQ(CountCroppedFiles(folder / "missing"), 0);

    touch(folder / "imgmod_001.BMP");
    touch(folder / "imgmod_003.BMP");
    std::filesystem::create_directory(folder / "subfolder"); // folders do not count
    EXPECT_EQ(CountCroppedFiles(folder), 2);
    // Two files: the first candidate is 003, which is taken.
    EXPECT_EQ(saveAddedImage(black(3, 2), folder).name, "imgmod_004.BMP");
    // The prefix changes but the count-based start does not: three files give candidate 004, and
    // letter_004 is free because only imgmod_004 exists.
    const auto cut = SaveCroppedCharacters(bitmapFromRows({"#.#"}), folder, "letter");
    EXPECT_EQ(namesOf(cut), (std::vector<std::string>{"letter_004.BMP", "letter_005.BMP"}));
}

TEST(CroppedCharacters, AddedImageKeepsTheWholePicture) {
    TempFolder scratch;
    const Bitmap picture = bitmapFromRows({"....", ".#..", "...."});
    // The folder "new" does not exist yet, and the white margin around the ink is kept rather than
    // cropped.
    const CroppedFile added = saveAddedImage(picture, scratch.path() / "new");
    EXPECT_EQ(added.name, "imgmod_001.BMP");
    EXPECT_EQ(LoadImageAsBitmap((scratch.path() / "new" / added.name).string()), picture);
}

// The one table of sample boxes the settings dialog, the Run page and the command line share.
TEST(CroppedCharacters, SampleBoxOfEachResizeSetting) {
    // Settings 0 to 3 have boxes of their own; the out-of-range settings 4 and -1 fall back to the
    // 70 x 70 box of setting 0.
    const struct {
        int setting, width, height;
    } cases[] = {{0, 70, 70}, {1, 80, 80}, {2, 90, 80}, {3, 100, 80}, {4, 70, 70}, {-1, 70, 70}};
    for (const auto& c : cases) {
        EXPECT_EQ(sampleBoxFor(c.setting).width, c.width) << c.setting;
        EXPECT_EQ(sampleBoxFor(c.setting).height, c.height) << c.setting;
    }
}

TEST(CroppedCharacters, SampleIsFittedToItsBoxOnlyWhenLarger) {
    struct Case {
        int width, height, setting, sampleWidth, sampleHeight;
    };
    // Aspect is kept by scaling the limiting side to the box. For example, 40 x 90 in 70 x 70
    // gives MulDiv(70, 40, 90) = 31 by 70, and 95 x 75 in 90 x 80 gives 90 by 75 * 90 / 95 = 71.
    for (const Case& k :
         {Case{40, 90, 0, 31, 70}, Case{70, 70, 0, 70, 70}, Case{71, 70, 0, 70, 69},
          Case{40, 90, 3, 36, 80}, Case{95, 75, 2, 90, 71}, Case{100, 80, 3, 100, 80},
          Case{40, 90, 9, 31, 70}, Case{40, 90, -1, 31, 70}}) {
        const Bitmap sample = fitSampleToBox(black(k.width, k.height), k.setting);
        EXPECT_EQ(sample.width(), k.sampleWidth) << k.width << "x" << k.height << " " << k.setting;
        EXPECT_EQ(sample.height(), k.sampleHeight)
            << k.width << "x" << k.height << " " << k.setting;
    }
    // A sample that fits is used as it is, ink or not; a larger one without ink comes out empty.
    const Bitmap paper(60, 20);
    EXPECT_EQ(fitSampleToBox(paper, 0), paper);
    EXPECT_TRUE(fitSampleToBox(Bitmap(80, 20), 0).empty());
    // Several runs side by side: the fitted sample keeps the rightmost.
    Bitmap pair(140, 20);
    for (int y = 0; y < 20; ++y)
        for (int x : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 136, 137, 138, 139})
            pair.setPixel(x, y, kBlack);
    EXPECT_EQ(fitSampleToBox(pair, 0).width(), 2);
}

TEST(BmpWriter, WritesAStandardBottomUpFileThatReadsBackExactly) {
    TempFolder scratch;
    for (int width : {1, 2, 3, 4, 5}) {
        Bitmap b(width, 3);
        b.setPixel(0, 0, kBlack);
        b.setPixel(width - 1, 2, rgb(12, 34, 56));
        const std::string path = scratch.file("w" + std::to_string(width) + ".bmp");
        saveBmp(b, path);
        EXPECT_EQ(LoadImageAsBitmap(path), b) << width;
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
        // The 54-byte header is followed by three rows, each padded to four bytes; width 5 gives
        // 15 pixel bytes and 16 stored.
        ASSERT_EQ(bytes.size(), 54u + 3u * ((width * 3 + 3) / 4 * 4));
        EXPECT_EQ(bytes[28], 24);                                // bits per pixel
        EXPECT_EQ(bytes[22], 3);                                 // positive height: bottom-up
        // The stored rows run bottom to top, so the third stored row is the top one, and its first
        // byte is the blue of the black pixel at (0, 0).
        EXPECT_EQ(bytes[54 + 2 * ((width * 3 + 3) / 4 * 4)], 0); // top-left black, last row
    }
    // The missing folders are not created, and the write fails with Error.
    EXPECT_THROW(saveBmp(Bitmap(2, 2), scratch.file("no/such/folder/x.bmp")), Error);
}
