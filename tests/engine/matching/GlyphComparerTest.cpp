/*
 * Tests the glyph comparer on samples cut out of drawn characters. sampleCutFrom draws one
 * character with a white margin, optionally thresholds it, and crops the rightmost ink run, so a
 * sample drawn from a face should match that face exactly. The tests check a full match and its
 * counts, that the source face scores highest in modes 1, 3, 5 and 7, that results do not depend
 * on earlier calls, that the threshold decides matched, and that the candidate score ranks the
 * source face first.
 */
#include "engine/matching/GlyphComparer.h"

#include "engine/imaging/InkRuns.h"
#include "platform/FontRegistry.h"
#include "platform/TextRenderer.h"

#include <gtest/gtest.h>

namespace glyphscope {
namespace {

// The character drawn at the size in points, cut out of the drawing the way samples are;
// cleaned first, as a picture is, when asked: darker than mid grey is black, the rest white (a
// small drawing has few exactly black pixels to cut by).
Bitmap sampleCutFrom(FontRegistry& registry, const std::string& face, char32_t codepoint,
                     int points, bool cleaned = false) {
    TextRenderer text(registry);
    const LogicalFont font{face, pixelHeightForPoints(points)};
    const std::u32string character(1, codepoint);
    const TextExtent extent = text.extent(font, character);
    // The drawing is the text extent plus 10 pixels each way, so the glyph drawn at (10, 10) has
    // white around it.
    Bitmap drawing(extent.width + 20, extent.height + 20);
    text.draw(drawing.view(), 10, 10, font, character);
    // Only the red channel is tested: red below 128 becomes black, anything else white.
    if (cleaned)
        for (int y = 0; y < drawing.height(); ++y)
            for (int x = 0; x < drawing.width(); ++x)
                drawing.setPixel(x, y, redOf(drawing.pixel(x, y)) < 128 ? kBlack : kWhite);
    Bitmap sample;
    // CropCharacter keeps only the rightmost ink run; a drawing without ink leaves the sample
    // empty.
    CropCharacter(drawing, sample);
    return sample;
}

TEST(GlyphComparer, SampleCutFromAFaceMatchesThatFaceFully) {
    FontRegistry registry;
    const Bitmap sample = sampleCutFrom(registry, "DejaVu Sans", U'R', 40);
    ASSERT_FALSE(sample.empty());
    GlyphComparer comparer(registry);
    CompareSettings settings;
    settings.codepoint = U'R';

    // Against the face it was drawn from, every sample pixel matches: total is width times height,
    // so 100 percent.
    const CompareResult sans = comparer.comparefontandimage(sample, settings, "DejaVu Sans");
    EXPECT_EQ(sans.total, sample.width() * sample.height());
    EXPECT_EQ(sans.matchedPixels, sans.total);
    EXPECT_DOUBLE_EQ(sans.percentage, 100.0);
    EXPECT_TRUE(sans.matched);
    // The comparer keeps the bitmap it compared against, readable after the call; for the source
    // face it equals the sample.
    EXPECT_EQ(comparer.compareBitmap(), sample);

    const CompareResult serif = comparer.comparefontandimage(sample, settings, "DejaVu Serif");
    // Another face must score lower, and its matched and mismatched counts still add up to the
    // total.
    EXPECT_LT(serif.percentage, sans.percentage);
    EXPECT_EQ(serif.matchedPixels + serif.mismatchedPixels, serif.total);
}

TEST(GlyphComparer, EveryModeRanksTheSourceFaceFirst) {
    FontRegistry registry;
    const Bitmap sample = sampleCutFrom(registry, "DejaVu Sans", U'R', 40);
    GlyphComparer comparer(registry);
    // In each mode the source face must score strictly higher than all three other faces.
    for (int mode : {1, 3, 5, 7}) {
        CompareSettings settings;
        settings.codepoint = U'R';
        settings.mode = mode;
        const double sans =
            comparer.comparefontandimage(sample, settings, "DejaVu Sans").percentage;
        for (const char* other : {"DejaVu Serif", "Liberation Mono", "Nimbus Roman"})
            EXPECT_GT(sans, comparer.comparefontandimage(sample, settings, other).percentage)
                << "mode " << mode << " " << other;
    }
}

TEST(GlyphComparer, ResultDependsOnlyOnItsInputs) {
    FontRegistry registry;
    const Bitmap sample = sampleCutFrom(registry, "DejaVu Serif", U'g', 30);
    CompareSettings settings;
    settings.codepoint = U'g';
    settings.bold = true;
    GlyphComparer first(registry);
    const CompareResult before = first.comparefontandimage(sample, settings, "Liberation Sans");
    const Bitmap bitmapBefore = first.compareBitmap();
    // Other candidates in other modes in between leave nothing behind.
    for (int mode : {1, 2, 3, 4, 5, 6, 7}) {
        CompareSettings other = settings;
        other.mode = mode;
        first.comparefontandimage(sample, other, "DejaVu Sans Mono");
    }
    // The same face and settings after those runs must give the same matched count and compare
    // bitmap.
    const CompareResult after = first.comparefontandimage(sample, settings, "Liberation Sans");
    EXPECT_EQ(after.matchedPixels, before.matchedPixels);
    EXPECT_EQ(first.compareBitmap(), bitmapBefore);

    // A fresh comparer must agree too, so nothing is carried between calls.
    GlyphComparer second(registry);
    EXPECT_EQ(second.comparefontandimage(sample, settings, "Liberation Sans").matchedPixels,
              before.matchedPixels);
}

TEST(GlyphComparer, ThresholdDecidesTheMatch) {
    FontRegistry registry;
    const Bitmap sample = sampleCutFrom(registry, "DejaVu Sans", U'R', 40);
    GlyphComparer comparer(registry);
    CompareSettings settings;
    settings.codepoint = U'R';
    settings.mode = 3;
    const CompareResult measured = comparer.comparefontandimage(sample, settings, "DejaVu Serif");
    // Both bounds are needed so the two thresholds below both fall in a meaningful range.
    ASSERT_GT(measured.percentage, 50);
    ASSERT_LT(measured.percentage, 100);
    // A match needs the percentage at or above the threshold: for a measured 87.4, threshold 87
    // matches and 88 does not.
    settings.threshold = int(measured.percentage); // just below
    EXPECT_TRUE(comparer.comparefontandimage(sample, settings, "DejaVu Serif").matched);
    settings.threshold = int(measured.percentage) + 1; // just above
    EXPECT_FALSE(comparer.comparefontandimage(sample, settings, "DejaVu Serif").matched);
}

// The rough score a refined run chooses its candidates by: the source face above the others,
// for small samples too, and also when the pixel count rejects every face.
TEST(GlyphComparer, CandidateScoreRanksTheSourceFaceFirst) {
    FontRegistry registry;
    const char* faces[] = {"DejaVu Sans", "DejaVu Serif", "Liberation Mono", "Nimbus Roman"};
    for (const char* source : {"DejaVu Sans", "Nimbus Roman"})
        for (const char32_t codepoint : {U'g', U'R', U'a'})
            for (const int points : {14, 40}) {
                // Twelve samples in all: two source faces, three characters, two sizes, each
                // cleaned to black and white before cropping.
                const Bitmap sample = sampleCutFrom(registry, source, codepoint, points, true);
                GlyphComparer comparer(registry);
                CompareSettings settings;
                settings.codepoint = codepoint;
                settings.keepEveryCandidate = true;
                // A threshold of 100 leaves matched false unless every pixel matches; the
                // candidate score must still rank the faces.
                settings.threshold = 100;
                const double own =
                    comparer.comparefontandimage(sample, settings, source).candidateScore;
                // The source face's own score must lie above 50 and at most 100.
                EXPECT_GT(own, 50) << source << " " << points;
                EXPECT_LE(own, 100);
                for (const char* other : faces)
                    if (std::string(other) != source) {
                        EXPECT_GT(
                            own,
                            comparer.comparefontandimage(sample, settings, other).candidateScore)
                            << source << " vs " << other << " " << char(codepoint) << " " << points;
                    }
            }
}

} // namespace
} // namespace glyphscope
