// The refined measure and the second look at a run's best rows, on real font files: a sample
// drawn in a font scores that font highest even when the sample is heavier, shifted or small,
// and the refined order puts the right font first where the pixel count does not.

#include "engine/matching/RefinedRanking.h"

#include "engine/fontfiles/FontFiles.h"
#include "engine/imaging/AutoClean.h"
#include "engine/imaging/BackgroundClearing.h"
#include "engine/imaging/CroppedCharacters.h"
#include "engine/imaging/GreyConversions.h"
#include "engine/imaging/ImageLoader.h"
#include "engine/matching/GlyphComparer.h"
#include "engine/matching/MatchingRun.h"
#include "engine/matching/RefinedMeasure.h"
#include "platform/FontRegistry.h"
#include "support/DrawnCharacter.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace glyphscope;
using glyphscope::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

const fs::path kFonts = "/usr/share/fonts";

// The sample as a picture holds it, with paper round it, cleaned as auto clean leaves it: cut
// at mid grey.
Bitmap drawnSample(FontRegistry& registry, const std::string& face, char32_t character,
                   double points) {
    const Bitmap drawn = glyphscope::testing::drawnCharacter(registry, face, character, points);
    Bitmap picture(drawn.width() + 16, drawn.height() + 16);
    picture.draw(drawn, 8, 8);
    return AutoClean(picture);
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
    for (const double points : {60.0, 30.0, 20.0})
        for (const char32_t character : {U'R', U'g', U'a'}) {
            const PreparedSample sample =
                prepareSample(drawnSample(registry, condensed.name, character, points));
            const double own = measure.score(sample, character, condensed.name, false, false);
            EXPECT_GT(own, 60) << points;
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

// Host of a run with fixed settings that never stops.
class FixedHost : public MatchingRunHost {
public:
    explicit FixedHost(CompareSettings settings) : settings_(settings) {}
    CompareSettings candidateSettings() override { return settings_; }
    bool symbolFontsWanted() override { return false; }
    bool continueRun() override { return true; }

private:
    CompareSettings settings_;
};

// The rows of a run over the font files of folder, for the cut character at the default box.
std::vector<MatchRow> searchFolder(const fs::path& folder, const Bitmap& character,
                                   char32_t codepoint, int threshold) {
    FontRegistry registry;
    GlyphComparer comparer(registry);
    CompareSettings settings;
    settings.codepoint = codepoint;
    settings.threshold = threshold;
    FixedHost host(settings);
    MatchingRunSource source;
    source.kind = FontSource::Folders;
    source.folder = folder.string();
    std::vector<MatchRow> rows;
    MatchingRun(registry, comparer).run(fitSampleToBox(character, 0), source, host, rows);
    return rows;
}

TEST(RefinedRanking, PutsTheDrawnFontFirstWhereThePixelCountDoesNot) {
    // A JPEG (quality 55, dark blue ink) of "a" drawn by ImageMagick in DejaVu Sans Bold
    // Oblique, cleaned by a heavy hand (every pixel darker than 200 made black), so that its
    // strokes are heavier than drawn: the pixel count prefers the condensed cut of the family.
    TempFolder scratch;
    const fs::path fonts = scratch.path() / "fonts";
    fs::create_directories(fonts);
    for (const char* name : {"DejaVuSans-BoldOblique.ttf", "DejaVuSansCondensed-BoldOblique.ttf",
                             "DejaVuSansMono-BoldOblique.ttf"})
        fs::copy_file(kFonts / "truetype/dejavu" / name, fonts / name);
    Bitmap picture = ClearBackground(
        LoadImageAsBitmap(GLYPHSCOPE_IMAGE_FIXTURES "/jpeg_a_dejavu_sans_bold_oblique.jpg"), 200);
    NonWhiteToBlack(picture);
    const std::vector<CroppedFile> cut =
        SaveCroppedCharacters(picture, scratch.path() / "cropped", "imgmod");
    ASSERT_EQ(cut.size(), 1u);
    const Bitmap character = LoadImageAsBitmap((scratch.path() / "cropped" / cut[0].name).string());

    std::vector<MatchRow> rows = searchFolder(fonts, character, U'a', 50);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.front().path, (fonts / "DejaVuSansCondensed-BoldOblique.ttf").string());

    refineRows(rows, {{character, U'a'}}, RefineSettings{});
    EXPECT_EQ(rows.front().path, (fonts / "DejaVuSans-BoldOblique.ttf").string());
    for (const MatchRow& row : rows)
        EXPECT_GE(row.refinedScore, 0);
    EXPECT_GT(rows[0].refinedScore, rows[1].refinedScore);
    // The pixel count's percentages stay as they were.
    EXPECT_LT(rows.front().percentage, rows[1].percentage);

    // Only the best N are re-scored: the others keep -1 and their place after them.
    std::vector<MatchRow> firstOnly = rows;
    for (MatchRow& row : firstOnly)
        row.refinedScore = -1;
    sortByPercentage(firstOnly);
    refineRows(firstOnly, {{character, U'a'}}, RefineSettings{1});
    EXPECT_GE(firstOnly[0].refinedScore, 0);
    EXPECT_EQ(firstOnly[1].refinedScore, -1);
    EXPECT_EQ(firstOnly[2].refinedScore, -1);
}

// Rows are shared out among threads: the scores and the order must be those one thread gives,
// and a stop must leave the rows re-scored at the front, the others in their old order.
TEST(RefinedRanking, ThreadsGiveTheOrderOfOneAndAStopKeepsTheFrontRows) {
    TempFolder scratch;
    const fs::path fonts = scratch.path() / "fonts";
    fs::create_directories(fonts);
    for (const auto& entry : fs::directory_iterator(kFonts / "truetype/dejavu"))
        fs::copy_file(entry.path(), fonts / entry.path().filename());
    FontRegistry registry;
    const LoadedCandidate sans(registry, fonts / "DejaVuSans.ttf");
    const Bitmap character = drawnSample(registry, sans.name, U'R', 60);

    // Threshold 1: every face that draws the character is a row.
    std::vector<MatchRow> found = searchFolder(fonts, character, U'R', 1);
    sortByPercentage(found);
    ASSERT_GE(found.size(), 6u);

    const auto refined = [&](int jobs, const std::function<bool()>& stop) {
        std::vector<MatchRow> rows = found;
        RefineSettings refine;
        refine.jobs = jobs;
        refineRows(rows, {{character, U'R'}}, refine, stop);
        return rows;
    };
    const std::vector<MatchRow> one = refined(1, {});
    const std::vector<MatchRow> three = refined(3, {});
    ASSERT_EQ(one.size(), three.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].path, three[i].path) << i;
        EXPECT_EQ(one[i].refinedScore, three[i].refinedScore) << i;
    }

    std::atomic<int> asked{0};
    const std::vector<MatchRow> stopped = refined(3, [&] { return ++asked > 4; });
    const auto firstUnscored = std::find_if(
        stopped.begin(), stopped.end(), [](const MatchRow& row) { return row.refinedScore < 0; });
    const auto scored = std::size_t(firstUnscored - stopped.begin());
    EXPECT_GE(scored, 1u);
    EXPECT_LE(scored, 4u);
    for (std::size_t i = scored; i < stopped.size(); ++i) {
        EXPECT_LT(stopped[i].refinedScore, 0) << i;
        EXPECT_EQ(stopped[i].path, found[i].path) << i;
    }
}

} // namespace

// A letter as a screen shows it: drawn by the font layer at a size in points, hinted in full
// (as the system draws) or lightly (as browsers and desktops draw), and cleaned as auto clean
// leaves it, whole (at screen sizes the parts of a letter may not touch).
PreparedSample screenLetter(FontRegistry& registry, const std::string& face, char32_t character,
                            double points, Hinting hinting) {
    const LogicalFont font{face, pixelHeightForPoints(points), false, false};
    TextRenderer text(registry, hinting);
    const std::u32string glyph(1, character);
    const TextExtent extent = text.extent(font, glyph);
    Bitmap canvas(extent.width + 16, extent.height + 16);
    text.draw(canvas.view(), 8, 8, font, glyph);
    return prepareSample(AutoClean(canvas));
}

TEST(RefinedMeasure, ALetterDrawnAtScreenSizeIsMostlyItsOwnFacesBest) {
    // Drawn small by a text engine, a letter's stems and edges sit on whole pixels and its
    // proportions move by a few per cent: measured only against the face's outline drawn large,
    // the face that drew it loses to near-clones (first in 47 of these 84 samples). Each sample
    // is measured against every face of the table: its own must mostly come first.
    FontRegistry registry;
    std::vector<std::unique_ptr<LoadedCandidate>> faces;
    for (const char* file :
         {"truetype/dejavu/DejaVuSans.ttf", "truetype/dejavu/DejaVuSansMono.ttf",
          "truetype/dejavu/DejaVuSansCondensed.ttf", "truetype/dejavu/DejaVuSerif.ttf",
          "truetype/liberation2/LiberationSans-Regular.ttf",
          "truetype/liberation2/LiberationMono-Regular.ttf",
          "truetype/liberation2/LiberationSerif-Regular.ttf"})
        faces.push_back(std::make_unique<LoadedCandidate>(registry, kFonts / file));
    RefinedMeasure measure(registry);
    for (const Hinting hinting : {Hinting::Full, Hinting::Light}) {
        int samples = 0, ownFirst = 0;
        for (const double points : {9.0, 11.0, 14.0})
            for (const char32_t character : {U'k', U'a', U'R', U'g'})
                for (const auto& own : faces) {
                    const PreparedSample sample =
                        screenLetter(registry, own->name, character, points, hinting);
                    const double ownScore =
                        measure.score(sample, character, own->name, false, false);
                    ++samples;
                    ownFirst += std::all_of(faces.begin(), faces.end(), [&](const auto& other) {
                        return measure.score(sample, character, other->name, false, false) <=
                               ownScore;
                    });
                }
        EXPECT_GE(4 * ownFirst, 3 * samples)
            << ownFirst << " of " << samples << " first, "
            << (hinting == Hinting::Full ? "full" : "light") << " hinting";
    }
}
