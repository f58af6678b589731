/*
 * Checks the helpers that turn font file paths and registry descriptions into what the database
 * build needs: a file's kind by extension, the PFB partner of a Type 1 metrics file, the face name
 * of a loaded file and the charsets of a face. String helpers are checked on literal paths; the
 * rest load fixture or system fonts into a FontRegistry through LoadedFont, which unloads them
 * when it leaves scope, also when an exception leaves it. Files that must exist on disk are made
 * in a fresh TemporaryFolder for each test.
 */
#include "engine/fontfiles/FontFiles.h"

#include "platform/FontRegistry.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>

namespace glyphscope {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = GLYPHSCOPE_FONT_FIXTURES;
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
const std::string kWineFonts = "/usr/share/wine/fonts/";

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(FontFiles, KindsByUpperCasedExtension) {
    const struct {
        const char* path;
        FontFileKind kind;
        bool candidate;
    } cases[] = {
        {"/f/a.ttf", FontFileKind::TrueType, true},
        {"/f/a.OtF", FontFileKind::OpenType, true},
        {"/f/a.b.TTC", FontFileKind::Collection, true},
        {"/f/a.pfm", FontFileKind::Type1Metrics, true},
        {"/f/a.Fon", FontFileKind::Raster, false},
        {"/f/a.pfb", FontFileKind::NotAFont, false},
        {"/f.ttf/a", FontFileKind::NotAFont, false}, // the dot belongs to the folder
        {"/f/ttf", FontFileKind::NotAFont, false},
    };
    // The kind comes from the extension of the file name, compared upper-cased; .fon is known but
    // is no matching candidate, and .pfb alone is no font.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fontFileKind(c.path), c.kind);
        EXPECT_EQ(isMatchingCandidate(c.path), c.candidate);
    }
}

TEST(FontFiles, FaceNameCuts) {
    const struct {
        const char* description;
        const char* firstFace;
    } collections[] = {
        {"Cambria & Cambria Math", "Cambria"},
        {"DejaVu Sans", "DejaVu Sans"},
        {"Grü\u00df& Sans", "Grü"}, // the character before "&" goes, whole
    };
    // The text before "&" is kept without the character just before it, taken whole even when it
    // is two bytes.
    for (const auto& c : collections)
        EXPECT_EQ(GetFirstFaceName(c.description), c.firstFace) << c.description;

    const struct {
        const char* description;
        const char* face;
    } rasters[] = {
        {"Courier 10,12,15", "Courier"},
        {"Small Fonts (VGA res)", "Small Fonts"},
        {"8514oem", ""},
        {"A 8", "A"},
        {"(VGA)", ""},
        {"System", "System"},
        {"A1", "A1"}, // two characters are never cut
        {"Zürich 8", "Zürich"},
    };
    // A size list or a parenthesised note after the name is cut with the space before it;
    // "8514oem" and "(VGA)" leave nothing.
    for (const auto& c : rasters)
        EXPECT_EQ(cutRasterFaceName(c.description), c.face) << c.description;
}

// A fresh folder of its own, so that tests running at once never share files.
class TemporaryFolder {
public:
    // Creates any parent folders and a one-byte file, then returns the file's full path.
    std::string touch(const std::string& name) const {
        fs::create_directories((folder_ / name).parent_path());
        std::ofstream(folder_ / name).put('x');
        return folder_.file(name);
    }
    // Gives the path only and creates nothing, for files that must not exist.
    std::string operator/(const std::string& name) const { return folder_.file(name); }

private:
    glyphscope::testing::TempFolder folder_;
};

TEST(FontFiles, PfbCompanion) {
    TemporaryFolder folder;
    folder.touch("Same.PFB");
    folder.touch("other.pfb");
    folder.touch("PFM/Below.PFB"); // beside the metrics: found in preference to the parent
    folder.touch("Below.PFB");
    const struct {
        std::string pfm;
        std::string pfb;
    } cases[] = {
        {folder / "Same.pfm", folder / "Same.PFB"},
        {folder / "OTHER.pfm", folder / "other.pfb"}, // matched without regard to case
        {folder / "PFM/Below.pfm", folder / "PFM/Below.PFB"},
        {folder / "PFM/Absent.pfm", folder / "Absent.PFB"}, // in the parent, existing or not
        {"/no/Fonts/PFM/Garamond.pfm", "/no/Fonts/Garamond.PFB"},
        {kFixtures + "/type1/PFM/NimbusSans-Bold.pfm", kFixtures + "/type1/NimbusSans-Bold.PFB"},
        {kFixtures + "/type1-beside/C059-Roman.pfm", kFixtures + "/type1-beside/C059-Roman.pfb"},
    };
    // The PFB beside the metrics comes first, then the parent folder, matched without regard to
    // case; with neither present the answer is the parent folder's name with ".PFB".
    // fontResourceSpec joins the two paths with "|".
    for (const auto& c : cases) {
        EXPECT_EQ(findPFBfilename(c.pfm), c.pfb) << c.pfm;
        EXPECT_EQ(fontResourceSpec(c.pfm), c.pfm + "|" + c.pfb);
    }
    // A path that is not a .pfm is handed on unchanged.
    EXPECT_EQ(fontResourceSpec("/no/Fonts/a.ttf"), "/no/Fonts/a.ttf");
}

TEST(FontFiles, FaceNameOfLoadedFiles) {
    const struct {
        std::string path;
        const char* faceName;
    } cases[] = {
        {kDejaVu + "DejaVuSans-Bold.ttf", "DejaVu Sans Bold"},
        // CFF OpenType; its English Windows full name differs from the Macintosh one.
        {"/usr/share/fonts/opentype/urw-base35/C059-Italic.otf", "C059-Italic"},
        {kFixtures + "/twin.ttc", "GS Twin Sans"},
        {kFixtures + "/fullname40.ttf", "GS Forty Character Full Name Fo"}, // 40 -> 31
        {kFixtures + "/type1/PFM/NimbusSans-Bold.pfm", "Nimbus Sans"},      // PFM face, whole
        {kFixtures + "/type1-beside/C059-Roman.pfm", "C059"},
        {kWineFonts + "coure.fon", "Courier"},
        {kWineFonts + "smalle.fon", "Small Fonts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        FontRegistry registry;
        LoadedFont font(registry, fontResourceSpec(c.path));
        ASSERT_TRUE(font.loaded());
        // A preset canvas shows that the name is both returned and written back.
        std::string canvas = "Canvas Face";
        EXPECT_EQ(GetFontNameFromFile(registry, c.path, canvas), c.faceName);
        EXPECT_EQ(canvas, c.faceName);
    }
}

TEST(FontFiles, FaceNameWithoutDescription) {
    FontRegistry registry; // nothing loaded: the registry knows no description
    const struct {
        std::string path;
        const char* faceName;
    } cases[] = {
        // TrueType and OpenType fall back to the family the file renders under.
        {kFixtures + "/fullname40.ttf", "GS Forty"},
        // The other kinds find nothing and the canvas font stays.
        {kFixtures + "/twin.ttc", "Canvas Face"},
        {kFixtures + "/type1/PFM/NimbusSans-Bold.pfm", "Canvas Face"},
        {kWineFonts + "coure.fon", "Canvas Face"},
        {kFixtures + "/no-such-font.ttf", "Canvas Face"},
    };
    for (const auto& c : cases) {
        // Each case starts with the same canvas, so a kept name shows the lookup found nothing.
        std::string canvas = "Canvas Face";
        EXPECT_EQ(GetFontNameFromFile(registry, c.path, canvas), c.faceName) << c.path;
    }
}

TEST(FontFiles, CharsetNames) {
    const struct {
        int charset;
        const char* name;
    } cases[] = {{0, "ANSI_CHARSET"},        {2, "SYMBOL_CHARSET"},     {128, "SHIFTJIS_CHARSET"},
                 {77, "MAC_CHARSET"},        {186, "BALTIC_CHARSET"},   {255, "OEM_CHARSET"},
                 {99, "Unknown charset 99"}, {-1, "Unknown charset -1"}};
    // Codes outside the table, negative ones included, give "Unknown charset" and the number.
    for (const auto& c : cases)
        EXPECT_EQ(charsetName(c.charset), c.name);
}

TEST(FontFiles, SymbolFontDetection) {
    FontRegistry registry;
    LoadedFont font(registry, kFixtures + "/symbol.ttf");
    ASSERT_TRUE(font.loaded());

    std::vector<std::string> list{"kept from before"};
    EXPECT_TRUE(IsSymbolFont(registry, "GS Symbol Pi", list));
    // After two calls the list holds each charset once behind the earlier entry: nothing is
    // cleared and nothing is added twice.
    EXPECT_TRUE(IsSymbolFont(registry, "gs symbol pi", list));
    EXPECT_EQ(list,
              (std::vector<std::string>{"kept from before", "ANSI_CHARSET", "SYMBOL_CHARSET"}));

    std::vector<std::string> text;
    EXPECT_FALSE(IsSymbolFont(registry, "DejaVu Sans", text));
    EXPECT_TRUE(contains(text, "ANSI_CHARSET"));
    EXPECT_FALSE(contains(text, "SYMBOL_CHARSET"));

    std::vector<std::string> none;
    EXPECT_FALSE(IsSymbolFont(registry, "No Such Face At All", none));
    // An unknown face gives false and adds nothing.
    EXPECT_TRUE(none.empty());
}

TEST(FontFiles, LoadedFontUnloadsHoweverTheWorkEnds) {
    FontRegistry registry;
    const std::string ttc = kFixtures + "/twin.ttc";
    {
        LoadedFont font(registry, ttc);
        // The collection registers two faces, and its description joins their names with " & ".
        EXPECT_EQ(font.faces(), 2);
        EXPECT_EQ(GetFontResourceDescription(registry, ttc), "GS Twin Sans & GS Twin Serif");
    }
    // Leaving the scope unloads the file, so the registry no longer describes it.
    EXPECT_EQ(GetFontResourceDescription(registry, ttc), "");

    try {
        LoadedFont font(registry, ttc);
        throw std::runtime_error("work failed");
    } catch (const std::runtime_error&) {
    }
    // The exception left the scope the same way, and no face of the collection can be enumerated.
    EXPECT_EQ(GetFontResourceDescription(registry, ttc), "");
    EXPECT_TRUE(registry.enumerate("GS Twin Sans").empty());

    // A missing file does not throw: loaded() is false and no face counts.
    LoadedFont missing(registry, kFixtures + "/no-such-font.ttf");
    EXPECT_FALSE(missing.loaded());
    EXPECT_EQ(missing.faces(), 0);
}

} // namespace
} // namespace glyphscope
