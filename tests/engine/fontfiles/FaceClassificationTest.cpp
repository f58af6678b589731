/*
 * Loads real font files into a private FontRegistry and checks how the database build classifies
 * each face: its type code, weight text, family and style. classify follows the build's order,
 * resolving the face name from the file first and then asking each classifier about that name, so
 * a wrong name spoils every later field. Results are compared as the records store them.
 */
#include "engine/fontfiles/FaceClassification.h"

#include "engine/fontfiles/FontFiles.h"
#include "platform/FontRegistry.h"

#include <gtest/gtest.h>

namespace glyphscope {
namespace {

const std::string kFixtures = GLYPHSCOPE_FONT_FIXTURES;
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// What the database build records for one font file: loaded privately, named by its file,
// then classified under that name.
struct Classified {
    // Filled by GetFontNameFromFile.
    std::string faceName;
    // -1 is no type code in any case here, so a type never set stands out.
    int type = -1;
    std::string weight;
    FamilyAndStyle familyAndStyle;
};

Classified classify(const std::string& path) {
    FontRegistry registry;
    // fontResourceSpec adds the PFB partner for a .pfm path; the font stays loaded until classify
    // returns.
    LoadedFont font(registry, fontResourceSpec(path));
    EXPECT_TRUE(font.loaded()) << path;
    Classified result;
    GetFontNameFromFile(registry, path, result.faceName);
    result.type = databaseFontType(registry, path, result.faceName);
    result.weight = GetWeightForDatabase(registry, result.faceName);
    result.familyAndStyle = EnumFamilyStyleProc(registry, result.faceName);
    return result;
}

TEST(FaceClassification, TypeCodes) {
    // Codes by kind: 3 plain TrueType, 5 TrueType with a DSIG table, 4 CFF .otf, 1 Type 1 through
    // its .pfm, 2 raster .fon and 7 collection.
    const struct {
        std::string path;
        int type;
    } cases[] = {
        {kDejaVu + "DejaVuSans.ttf", 3},
        {kFixtures + "/signed.ttf", 5}, // TrueType outlines with a DSIG table
        {"/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf", 4},
        {kFixtures + "/type1/PFM/NimbusSans-Bold.pfm", 1},
        {"/usr/share/wine/fonts/coure.fon", 2},
        {kFixtures + "/twin.ttc", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classify(c.path).type, c.type) << c.path;
}

TEST(FaceClassification, CollectionIsRecordedAsSuchWhateverItsFacesReport) {
    FontRegistry registry;
    LoadedFont font(registry, kFixtures + "/twin.ttc");
    // Asked by face alone a collection face reports 3; given the file's path, the collection's 7
    // wins.
    EXPECT_EQ(GetFontTypeForDatabase(registry, "GS Twin Sans"), 3);
    EXPECT_EQ(databaseFontType(registry, kFixtures + "/twin.ttc", "GS Twin Sans"), 7);
}

TEST(FaceClassification, WeightFamilyAndStyle) {
    const struct {
        std::string path;
        const char* weight;
        const char* family;
        const char* style;
    } cases[] = {
        {kDejaVu + "DejaVuSans.ttf", "400", "Swiss", "Regular"},
        {kDejaVu + "DejaVuSans-ExtraLight.ttf", "200", "Swiss", "Regular"},
        {kDejaVu + "DejaVuSerif-Bold.ttf", "700", "Roman", "Bold"},
        {kDejaVu + "DejaVuSans-Oblique.ttf", "400", "Swiss", "Italic"},
        {kDejaVu + "DejaVuSansMono-BoldOblique.ttf", "700", "Modern", "Bold Italic"},
        {kFixtures + "/weight350.ttf", "50", "Swiss", "Regular"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The trace names the file when any of the three fields differs.
        const Classified result = classify(c.path);
        EXPECT_EQ(result.weight, c.weight);
        EXPECT_EQ(result.familyAndStyle.family, c.family);
        EXPECT_EQ(result.familyAndStyle.style, c.style);
    }
}

TEST(FaceClassification, FaceThatIsNotEnumerated) {
    FontRegistry registry;
    const std::string name = "No Such Face Anywhere";
    // An unknown face gets type 0, weight "0", Dontcare and Regular, the values a record holds for
    // a file that could not be loaded.
    EXPECT_EQ(GetFontTypeForDatabase(registry, name), 0);
    EXPECT_EQ(GetWeightForDatabase(registry, name), "0");
    const FamilyAndStyle familyAndStyle = EnumFamilyStyleProc(registry, name);
    EXPECT_EQ(familyAndStyle.family, "Dontcare");
    EXPECT_EQ(familyAndStyle.style, "Regular");
}

} // namespace
} // namespace glyphscope
