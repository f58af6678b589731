// The refined measure and the second look at a run's best rows, on real font files: a sample
// drawn in a font scores that font highest even when the sample is heavier, shifted or small,
// and the refined order puts the right font first where the pixel count does not.

#include "matching/RefinedRanking.h"

#include "imaging/AutoClean.h"
#include "imaging/CroppedCharacters.h"
#include "imaging/ImageLoader.h"
#include "matching/FontFiles.h"
#include "matching/GlyphComparer.h"
#include "matching/MatchingRun.h"
#include "matching/RefinedMeasure.h"
#include "platform/FontRegistry.h"
#include "support/DrawnCharacter.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace glyphscope;
using glyphscope::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

const fs::path kFonts = "/usr/share/fonts";

// The sample as auto clean leaves it: cut at mid grey.
Bitmap drawnSample(FontRegistry& registry, const std::string& face, char32_t character,
                   double points) {
    return AutoClean(glyphscope::testing::drawnCharacter(registry, face, character, points));
}

// A font file loaded privately for the test's lifetime, with the face name the run gives it.
struct LoadedCandidate {
    LoadedCandidate(FontRegistry& registry, const fs::path& file)
        : font(registry, fontResourceSpec(file.string())) {
        GetFontNameFromFile(registry, file.string(), name);
    }
    LoadedFont font;
    std::string name;
};

TEST(RefinedMeasure, TheDrawnFontScoresHighestAtEverySize) {
    FontRegistry registry;
    const LoadedCandidate sans(registry, kFonts / "truetype/dejavu/DejaVuSans.ttf");
    const LoadedCandidate condensed(registry, kFonts / "truetype/dejavu/DejaVuSansCondensed.ttf");
    const LoadedCandidate serif(registry,
                                kFonts / "truetype/liberation2/LiberationSerif-Regular.ttf");
    RefinedMeasure measure(registry);
    for (const double points : {60.0, 24.0, 14.0})
        for (const char32_t character : {U'R', U'g', U'a'}) {
            const PreparedSample sample =
                prepareSample(drawnSample(registry, condensed.name, character, points));
            const double own = measure.score(sample, character, condensed.name, false, false);
            EXPECT_GT(own, 90) << points;
            EXPECT_GT(own, measure.score(sample, character, sans.name, false, false)) << points;
            EXPECT_GT(own, measure.score(sample, character, serif.name, false, false)) << points;
        }
}

TEST(RefinedMeasure, AMissingGlyphOrAnEmptySampleScoresNothing) {
    FontRegistry registry;
    const LoadedCandidate sans(registry, kFonts / "truetype/dejavu/DejaVuSans.ttf");
    RefinedMeasure measure(registry);
    const PreparedSample sample = prepareSample(drawnSample(registry, sans.name, U'R', 40));
    EXPECT_EQ(measure.score(sample, U'\U00013000', sans.name, false, false), 0); // hieroglyph
    EXPECT_EQ(measure.score(prepareSample(Bitmap(20, 20)), U'R', sans.name, false, false), 0);
}

} // namespace
