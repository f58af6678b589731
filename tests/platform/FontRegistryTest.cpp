#include "platform/FontRegistry.h"

#include "TestFonts.h"
#include "platform/FaceNameKey.h"
#include "platform/InstalledFonts.h"

#include <algorithm>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace glyphscope {
namespace {

namespace fs = std::filesystem;
using namespace testfonts;

// A file in a fresh temporary folder, removed with the folder.
class TempFile {
public:
    TempFile(const std::string& name, const std::string& content) {
        folder_ = fs::temp_directory_path() /
                  ("glyphscope-registry-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        path_ = (folder_ / name).string();
        std::ofstream(path_, std::ios::binary) << content;
    }
    ~TempFile() { fs::remove_all(folder_); }
    const std::string& path() const { return path_; }

private:
    fs::path folder_;
    std::string path_;
};

std::string fileContent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct LoadCase {
    std::string spec;
    int faces;
    std::string description;
};

TEST(FontRegistry, AddCountsFacesDescribesThemAndRemoveUndoesIt) {
    const LoadCase cases[] = {
        {kDejaVuSans, 1, "DejaVu Sans"},
        {twinCollection(), 2, "GS Twin Sans & GS Twin Serif"},
        {kMsSansSerifFon, 3, "MS Sans Serif 8,10,12"},
        {nimbusBoldSpec(), 1, "Nimbus Sans"}, // the face name of the metrics file
        {kNimbusSansPfb, 1, "Nimbus Sans"},   // the outline file's full name
        {fixture("type1/PFM/NimbusSans-Bold.pfm|") + fixture("type1/PFM/NimbusSans-Bold.PFB"), 0,
         ""}, // the outlines are not beside the metrics
        {fixture("type1/PFM/NimbusSans-Bold.pfm"), 0, ""},
        {"/no/such/font.ttf", 0, ""},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.spec);
        FontRegistry registry;
        EXPECT_EQ(registry.add(c.spec), c.faces);
        EXPECT_EQ(registry.resourceDescription(c.spec), c.description);
        EXPECT_EQ(registry.remove(c.spec), c.faces > 0);
        EXPECT_EQ(registry.resourceDescription(c.spec), "");
        EXPECT_FALSE(registry.remove(c.spec));
    }
}

TEST(FontRegistry, GarbageAndTruncatedFilesAreNotLoaded) {
    const TempFile garbage("garbage.ttf", std::string(4096, '\x5A'));
    const TempFile truncated("truncated.ttf", fileContent(kDejaVuSans).substr(0, 200));
    FontRegistry registry;
    EXPECT_EQ(registry.add(garbage.path()), 0);
    EXPECT_EQ(registry.add(truncated.path()), 0);
    EXPECT_EQ(registry.familyNameOfFile(garbage.path()), "");
}

TEST(FontRegistry, EachAddNeedsItsOwnRemove) {
    FontRegistry registry;
    ASSERT_EQ(registry.add(semilight()), 1);
    ASSERT_EQ(registry.add(semilight()), 1);
    EXPECT_EQ(registry.enumerate("GS Semilight").size(), 2u);
    EXPECT_TRUE(registry.remove(semilight()));
    EXPECT_EQ(registry.enumerate("GS Semilight").size(), 1u);
    EXPECT_TRUE(registry.remove(semilight()));
    EXPECT_FALSE(registry.firstFace("GS Semilight"));
}

TEST(FontRegistry, PrivateFacesComeFirstMostRecentFirstByFamilyOrFullName) {
    FontRegistry registry;
    ASSERT_EQ(registry.add(kDejaVuSans), 1);
    ASSERT_EQ(registry.add(kDejaVuSansBold), 1);

    const std::vector<FaceFacts> faces = registry.enumerate("dejavu SANS");
    ASSERT_GE(faces.size(), 4u); // two private, and at least regular and bold installed
    EXPECT_TRUE(faces[0].isPrivate);
    EXPECT_EQ(faces[0].weight, 700);
    EXPECT_TRUE(faces[1].isPrivate);
    EXPECT_EQ(faces[1].weight, 400);
    EXPECT_TRUE(std::none_of(faces.begin() + 2, faces.end(),
                             [](const FaceFacts& f) { return f.isPrivate; }));
    EXPECT_TRUE(std::all_of(faces.begin(), faces.end(),
                            [](const FaceFacts& f) { return f.familyName == "DejaVu Sans"; }));

    const std::optional<FaceFacts> byFullName = registry.firstFace("DEJAVU SANS BOLD");
    ASSERT_TRUE(byFullName);
    EXPECT_TRUE(byFullName->isPrivate);
    EXPECT_EQ(byFullName->fullName, "DejaVu Sans Bold");

    registry.remove(kDejaVuSansBold);
    EXPECT_EQ(registry.firstFace("DejaVu Sans")->weight, 400);
    EXPECT_TRUE(registry.firstFace("DejaVu Sans")->isPrivate);
    registry.remove(kDejaVuSans);
    EXPECT_FALSE(registry.firstFace("DejaVu Sans")->isPrivate);
    EXPECT_FALSE(registry.firstFace("No Such Face Anywhere"));
}

// Names are compared on their first 31 characters, counted as UTF-8 characters, with ASCII
// letters folded and every other byte kept.
TEST(FaceNameKey, CutsAtThirtyOneCharactersAndFoldsAsciiOnly) {
    const std::string thirtyA(30, 'A'), thirtya(30, 'a');
    const std::string eAcute = "\xC3\x89", aUmlaut = "\xC3\x84";
    const struct {
        std::string name, key;
    } cases[] = {
        {"DejaVu Sans", "dejavu sans"},
        {"DejaVu Sans Condensed Bold Oblique", "dejavu sans condensed bold obli"},
        {thirtyA + eAcute + "Z", thirtya + eAcute}, // the 31st character takes two bytes
        {thirtyA + "B" + eAcute, thirtya + "b"},    // cut before the 32nd
        {aUmlaut + "BC", aUmlaut + "bc"},           // non-ASCII letters are kept as they are
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(faceNameKey(c.name), c.key) << c.name;
}

struct FactsCase {
    std::string spec;
    std::string family;
    int typeCode;
    FamilyClass familyClass;
    int weight;
    bool bold;
    bool italic;
    std::vector<int> someCharsets;   // each of these is offered
    std::vector<int> absentCharsets; // none of these is
};

TEST(FontRegistry, FactsOfEachKindOfFont) {
    const FactsCase cases[] = {
        {kDejaVuSans, "DejaVu Sans", 3, FamilyClass::Swiss, 400, false, false, {0, 204, 161}, {2}},
        {kDejaVu + "DejaVuSerif-BoldItalic.ttf",
         "DejaVu Serif",
         3,
         FamilyClass::Roman,
         700,
         true,
         true,
         {0},
         {2}},
        {kDejaVuSansMono, "DejaVu Sans Mono", 3, FamilyClass::Modern, 400, false, false, {0}, {2}},
        {fixture("signed.ttf"),
         "GS Signed Sans",
         5,
         FamilyClass::Swiss,
         400,
         false,
         false,
         {0},
         {2}},
        {fixture("symbol.ttf"),
         "GS Symbol Pi",
         3,
         FamilyClass::Swiss,
         400,
         false,
         false,
         {0, 2},
         {}},
        {semilight(), "GS Semilight", 3, FamilyClass::Swiss, 350, false, false, {0}, {}},
        {kNimbusSansOtf, "Nimbus Sans", 4, FamilyClass::Dontcare, 400, false, false, {0}, {2}},
        {kNimbusSansPfb, "Nimbus Sans", 1, FamilyClass::Dontcare, 400, false, false, {0}, {2}},
        // The metrics file decides weight, family class (Swiss) and charset of a Type 1 font.
        {nimbusBoldSpec(), "Nimbus Sans", 1, FamilyClass::Swiss, 700, true, false, {0}, {2}},
        {kMsSansSerifFon, "MS Sans Serif", 2, FamilyClass::Swiss, 400, false, false, {0}, {2}},
    };
    for (const FactsCase& c : cases) {
        SCOPED_TRACE(c.spec);
        FontRegistry registry;
        ASSERT_GT(registry.add(c.spec), 0);
        const std::optional<FaceFacts> facts = registry.firstFace(c.family);
        ASSERT_TRUE(facts);
        EXPECT_TRUE(facts->isPrivate);
        EXPECT_EQ(facts->typeCode, c.typeCode);
        EXPECT_EQ(facts->familyClass, c.familyClass);
        EXPECT_EQ(facts->weight, c.weight);
        EXPECT_EQ(facts->bold, c.bold);
        EXPECT_EQ(facts->italic, c.italic);
        for (int charset : c.someCharsets)
            EXPECT_NE(std::find(facts->charsets.begin(), facts->charsets.end(), charset),
                      facts->charsets.end())
                << charset;
        for (int charset : c.absentCharsets)
            EXPECT_EQ(std::find(facts->charsets.begin(), facts->charsets.end(), charset),
                      facts->charsets.end())
                << charset;
    }
}

// What tells two files of one face from two faces: the version text and the place in the file.
TEST(FontRegistry, FacesKnowTheirVersionAndTheirPlaceInTheirFile) {
    FontRegistry registry;
    ASSERT_EQ(registry.add(twinCollection()), 2);
    ASSERT_GT(registry.add(kDejaVuSans), 0);
    ASSERT_GT(registry.add(kNimbusSansPfb), 0);
    EXPECT_EQ(registry.firstFace("GS Twin Sans")->faceIndex, 0);
    EXPECT_EQ(registry.firstFace("GS Twin Serif")->faceIndex, 1);
    EXPECT_EQ(registry.firstFace("DejaVu Sans")->version.rfind("Version 2.", 0), 0u)
        << registry.firstFace("DejaVu Sans")->version;
    EXPECT_FALSE(registry.firstFace("Nimbus Sans")->version.empty()) << "Type 1 FontInfo";
}

TEST(FontRegistry, AddedFaceStaysUsableWhenItsFileIsDeleted) {
    // The face is opened and its facts read when it is added, not when it is asked for.
    auto copy = std::make_unique<TempFile>("copy.ttf", fileContent(semilight()));
    const std::string spec = copy->path();
    FontRegistry registry;
    ASSERT_EQ(registry.add(spec), 1);
    copy.reset();
    ASSERT_FALSE(fs::exists(spec));
    EXPECT_EQ(registry.resourceDescription(spec), "GS Semilight");
    ASSERT_TRUE(registry.firstFace("GS Semilight"));
    EXPECT_EQ(registry.firstFace("GS Semilight")->weight, 350);
    EXPECT_TRUE(registry.remove(spec));
}

TEST(FontRegistry, InstalledFamiliesAreUniqueSortedAndExcludePrivateFonts) {
    FontRegistry registry;
    ASSERT_EQ(registry.add(twinCollection()), 2);
    const std::vector<std::string> families = registry.installedFamilies();
    ASSERT_FALSE(families.empty());
    const auto lower = [](std::string s) {
        for (char& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (std::size_t i = 1; i < families.size(); ++i)
        EXPECT_LT(lower(families[i - 1]), lower(families[i]));
    for (const char* name : {"DejaVu Sans", "DejaVu Sans Mono", "Liberation Serif", "Nimbus Sans"})
        EXPECT_NE(std::find(families.begin(), families.end(), name), families.end()) << name;
    for (const char* name : {"GS Twin Sans", "Default"})
        EXPECT_EQ(std::find(families.begin(), families.end(), name), families.end()) << name;
}

TEST(FontRegistry, FamilyNameOfFileReadsTheFirstFaceWithoutLoadingIt) {
    FontRegistry registry;
    EXPECT_EQ(registry.familyNameOfFile(kDejaVuSansBold), "DejaVu Sans");
    EXPECT_EQ(registry.familyNameOfFile(twinCollection()), "GS Twin Sans");
    EXPECT_FALSE(registry.firstFace("GS Twin Sans"));
    EXPECT_EQ(registry.familyNameOfFile("/no/such/file.ttf"), "");
}

TEST(FontRegistry, DescentAtTheEnumeratedHeight) {
    FontRegistry registry;
    ASSERT_GT(registry.add(kDejaVuSans), 0);
    // usWinAscent 1901, usWinDescent 483: 483 / 2384 of a 16-pixel cell is 3.24 pixels.
    EXPECT_EQ(registry.firstFace("DejaVu Sans")->descent, 3);

    // Each strike of a raster font has its own: cell height less ascent (13 - 11, 16 - 13,
    // 20 - 16 in the headers of its 8, 10 and 12 point strikes).
    ASSERT_EQ(registry.add(kMsSansSerifFon), 3);
    std::vector<int> descents;
    for (const FaceFacts& face : registry.enumerate("MS Sans Serif"))
        descents.push_back(face.descent);
    std::sort(descents.begin(), descents.end());
    EXPECT_EQ(descents, (std::vector<int>{2, 3, 4}));
}

// A collection of count faces that all share the tables of one font file (1 MB for 30,000).
std::string collectionOf(const std::string& font, std::uint32_t count) {
    const auto big = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    const std::uint32_t base = 12 + 4 * count;
    std::string sfnt = font;
    const int tables = (std::uint8_t(sfnt[4]) << 8) | std::uint8_t(sfnt[5]);
    for (int t = 0; t < tables; ++t) { // table offsets count from the start of the collection
        const std::size_t at = 12 + 16 * std::size_t(t) + 8;
        std::uint32_t offset = 0;
        for (int i = 0; i < 4; ++i)
            offset = (offset << 8) | std::uint8_t(sfnt[at + std::size_t(i)]);
        sfnt.replace(at, 4, big(offset + base));
    }
    std::string ttc = "ttcf" + big(0x00010000) + big(count);
    for (std::uint32_t i = 0; i < count; ++i)
        ttc += big(base);
    // FreeType believes a count only when the file is large enough for that many faces.
    const std::size_t padding = std::max<std::size_t>(32 * count, 12 + 4 * count + sfnt.size());
    return (ttc + sfnt).append(padding - (ttc.size() + sfnt.size()), '\0');
}

// A small file may claim tens of thousands of faces; each one opened costs memory.
TEST(FontRegistry, ACollectionGivesAtMostItsCapOfFaces) {
    const std::string font = fileContent(fixture("weight350.ttf"));
    for (const std::uint32_t count : {3u, 30000u}) {
        const TempFile file("many-faces.ttc", collectionOf(font, count));
        const std::string& path = file.path();
        FontRegistry registry;
        const int added = registry.add(path);
        EXPECT_EQ(added, std::min<int>(int(count), FontRegistry::kMaxCollectionFaces));
        EXPECT_EQ(registry.facesInFile(path), long(count));
        EXPECT_EQ(registry.enumerate("GS Semilight").size(), std::size_t(added));
    }
}

// A variable font's named instances are faces of their own beside its default one: found under
// their full names with their own style and weight, and under the family with the default.
TEST(FontRegistry, NamedInstancesOfAVariableFontAreFacesOfTheirOwn) {
    FontRegistry registry;
    const std::string path = fixture("variable.ttf");
    EXPECT_EQ(registry.add(path), 1) << "the instances are not counted as faces of the file";
    EXPECT_EQ(registry.resourceDescription(path), "GS Vary Regular");
    // "Regular" lies at the default coordinates: the default face draws it.
    EXPECT_EQ(registry.namedInstanceNames(path), std::vector<std::string>{"GS Vary Black"});
    const std::vector<FaceFacts> black = registry.enumerate("gs vary black");
    ASSERT_EQ(black.size(), 1u);
    EXPECT_EQ(black.front().familyName, "GS Vary");
    EXPECT_EQ(black.front().styleName, "Black");
    EXPECT_EQ(black.front().weight, 900);
    EXPECT_TRUE(black.front().bold);
    std::vector<int> familyWeights;
    for (const FaceFacts& face : registry.enumerate("GS Vary"))
        familyWeights.push_back(face.weight);
    EXPECT_EQ(familyWeights, (std::vector<int>{400, 900}));
    EXPECT_TRUE(registry.namedInstanceNames(kDejaVuSans).empty()) << "not loaded";
    EXPECT_TRUE(registry.remove(path));
    EXPECT_TRUE(registry.enumerate("GS Vary Black").empty());
}

// A small file may claim many named instances, in each face of a collection: the file gives
// no more than its cap of them in all.
TEST(FontRegistry, AFileGivesAtMostItsCapOfNamedInstances) {
    const std::string font = fileContent(fixture("variable100.ttf"));
    const TempFile file("many-instances.ttc", collectionOf(font, 3));
    FontRegistry registry;
    ASSERT_EQ(registry.add(file.path()), 3);
    EXPECT_EQ(registry.namedInstanceNames(file.path()).size(),
              std::size_t(FontRegistry::kMaxNamedInstances));
    EXPECT_EQ(registry.enumerate("GS Vary").size(), 3u + FontRegistry::kMaxNamedInstances);
}

// Where an old and a new release of a family are both installed, the program draws the file
// fontconfig itself picks, as every other program on the desktop does.
TEST(FontRegistry, OfTwoInstalledReleasesTheOneFontconfigPicksIsDrawn) {
    const std::string family = "Liberation Serif";
    FcPattern* pattern =
        FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Serif:style=Regular"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    ASSERT_TRUE(match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch);
    const std::string chosen = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);

    const InstalledFonts& fonts = *InstalledFonts::system();
    const std::vector<std::size_t>& faces = fonts.facesNamed(family);
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(fonts.faces()[faces.front()].path, chosen);
    int releases = 0;
    for (std::size_t index : faces)
        releases += fonts.faces()[index].facts.fullName == "Liberation Serif";
    EXPECT_EQ(releases, 2) << "setup installs both releases of Liberation";
}

} // namespace
} // namespace glyphscope
