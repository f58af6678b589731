/*
 * Tests the preview's row-height formulas and PreviewCell, which builds from one row's input (a
 * font file path, or a face name when systemSource is set) a plan of what the cell shows: its
 * kind, header, icon, the face the sample is drawn in and the sample text. A cell for a file loads
 * that font into the given FontRegistry for as long as the cell exists, which the tests check
 * through the registry's resource descriptions. Files that are missing, unreadable or fail to load
 * give their own plans.
 */
#include "engine/preview/PreviewCell.h"

#include "engine/preview/PreviewRowHeights.h"
#include "platform/FontRegistry.h"
#include "platform/TestFonts.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace glyphscope {
namespace {

namespace fs = std::filesystem;
using Kind = PreviewCellPlan::Kind;
using testing::TempFolder;

TEST(PreviewRowHeights, FormulasInExtendedPrecision) {
    const struct {
        int s, fixed, variable;
    } cases[] = {
        {2, 19, 6},
        {25, 63, 74},
        {50, 102, 138}, // 87.5 is just missed; 137.5 rounds to even
        {100, 155, 230},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(fixedRowHeight(c.s), c.fixed);
        EXPECT_EQ(variableRowHeight(c.s), c.variable);
    }
    EXPECT_EQ(drawnRowHeight(10), 32);
    EXPECT_EQ(columnSampleSize(25, 25), 25);
    // When the two sizes differ, the first is halved with ties to even: 25 gives 12.5 and so 12,
    // while 27 gives 13.5 and so 14.
    EXPECT_EQ(columnSampleSize(25, 26), 12); // halves to even
    EXPECT_EQ(columnSampleSize(27, 26), 14);
}

// A multi-column file row; the header ends with four spaces and this percentage.
PreviewCellInput fileRow(const std::string& path, std::string percentage = "87.50%") {
    PreviewCellInput input;
    input.row = path;
    input.percentage = std::move(percentage);
    input.sampleText = "SAMPLE abcd";
    input.multiColumn = true;
    return input;
}

// Headers are the face name, four spaces and the percentage; a collection joins its faces with " &
// " and draws its sample in the first.
TEST(PreviewCell, FontFileRowsNameTheirFaceAndType) {
    FontRegistry registry;
    const std::string collection = testfonts::twinCollection();
    const std::string longName = testfonts::fixture("fullname40.ttf");
    const struct {
        std::string path;
        std::string header;
        int icon;
        std::string sampleFace;
    } cases[] = {
        {testfonts::kDejaVuSans, "DejaVu Sans    87.50%", 3, "DejaVu Sans"},
        {testfonts::kNimbusSansOtf, "NimbusSans-Regular    87.50%", 4, "NimbusSans-Regular"},
        {collection, "GS Twin Sans & GS Twin Serif    87.50%", 3, "GS Twin Sans"},
        // Metrics below their outlines: the PFB is found in the parent folder.
        {testfonts::fixture("type1/PFM/NimbusSans-Bold.pfm"), "Nimbus Sans    87.50%", 1,
         "Nimbus Sans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Worked out outside the cell's block so the registry can still be asked after the cell is
        // gone.
        const std::string spec = fontResourceSpec(c.path);
        {
            PreviewCell cell(registry, fileRow(c.path));
            EXPECT_EQ(cell.plan().kind, Kind::Font);
            EXPECT_EQ(cell.plan().header, c.header);
            EXPECT_EQ(cell.plan().icon, c.icon);
            EXPECT_EQ(cell.plan().sampleFace, c.sampleFace);
            EXPECT_EQ(cell.plan().sampleText, "SAMPLE abcd");
            // The font is loaded while the cell is drawn ...
            EXPECT_FALSE(registry.resourceDescription(spec).empty());
        }
        // ... and only then.
        EXPECT_TRUE(registry.resourceDescription(spec).empty());
    }
}

TEST(PreviewCell, LongFaceNameIsShownWholeButSelectedByItsFirst31Characters) {
    FontRegistry registry;
    // An empty percentage leaves the header as the name followed by four spaces.
    PreviewCell cell(registry, fileRow(testfonts::fixture("fullname40.ttf"), ""));
    const std::string& header = cell.plan().header;
    ASSERT_GE(header.size(), 4u);
    // Cutting off the four trailing spaces leaves the name itself.
    const std::string name = header.substr(0, header.size() - 4);
    EXPECT_EQ(name.size(), 40u);
    EXPECT_EQ(header.substr(40), "    ");
    EXPECT_EQ(cell.plan().sampleFace, name.substr(0, 31));
}

TEST(PreviewCell, FilesThatCannotBeShownGiveTheirErrorCells) {
    TempFolder folder;
    fs::create_directory(folder / "folder.ttf");
    fs::create_directories(folder / "lonely");
    fs::copy_file(testfonts::fixture("type1/PFM/NimbusSans-Bold.pfm"),
                  folder / "lonely/NimbusSans-Bold.pfm");
    testing::writeFile(folder / "garbage.ttf", "not a font at all");
    FontRegistry registry;

    // A missing file and a folder give their path as header and icon 0; fonts that fail to load
    // stay Font cells with the kIconNotLoaded icon.
    const struct {
        std::string path;
        Kind kind;
        std::string header;
        int icon;
    } cases[] = {
        {folder.file("deleted.ttf"), Kind::MissingFile, folder.file("deleted.ttf"), 0},
        {folder.file("folder.ttf"), Kind::BadFile, folder.file("folder.ttf"), 0},
        // Loads, but its naming table cannot be read from the file.
        {testfonts::fixture("names_past_end.ttf"), Kind::BadFile,
         testfonts::fixture("names_past_end.ttf"), 0},
        // Files that do not load show only the gap and the percentage, in the header's face.
        {folder.file("lonely/NimbusSans-Bold.pfm"), Kind::Font, "    50.00%", kIconNotLoaded},
        {folder.file("garbage.ttf"), Kind::Font, "    50.00%", kIconNotLoaded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        PreviewCell cell(registry, fileRow(c.path, "50.00%"));
        EXPECT_EQ(cell.plan().kind, c.kind);
        EXPECT_EQ(cell.plan().header, c.header);
        if (c.kind == Kind::Font) {
            EXPECT_EQ(cell.plan().icon, c.icon);
            EXPECT_EQ(cell.plan().sampleFace, kHeaderFaceName);
        }
    }
    // The font whose names cannot be read does not stay loaded after its cell is gone.
    EXPECT_TRUE(registry.resourceDescription(testfonts::fixture("names_past_end.ttf")).empty());
}

TEST(PreviewCell, FontNamesShowEachFontsOwnName) {
    FontRegistry registry;
    PreviewCellInput file = fileRow(testfonts::kDejaVuSans);
    // With fontNames set, the sample text becomes the face's own name instead of the row's text.
    file.fontNames = true;
    EXPECT_EQ(PreviewCell(registry, file).plan().sampleText, "DejaVu Sans");

    PreviewCellInput system;
    system.row = "DejaVu Serif";
    system.systemSource = true;
    system.fontNames = true;
    system.sampleText = "SAMPLE abcd";
    PreviewCell cell(registry, system);
    // A system row's header is its name and four spaces, with no percentage.
    EXPECT_EQ(cell.plan().header, "DejaVu Serif    ");
    EXPECT_EQ(cell.plan().sampleFace, "DejaVu Serif");
    EXPECT_EQ(cell.plan().sampleText, "DejaVu Serif");
}

} // namespace
} // namespace glyphscope
