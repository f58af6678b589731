// Per-candidate costs of the matching engine. The "floor" is the least FreeType work any
// candidate needs (open the file, set the size, render the glyph, close); a whole candidate of
// a file source (load, name, draw, compare, unload) should stay within 1.5 times of it.

#include "engine/fontfiles/FontFiles.h"
#include "engine/matching/GlyphComparer.h"
#include "engine/matching/GlyphRenderer.h"
#include "platform/FontRegistry.h"
#include "support/DrawnCharacter.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace glyphscope {
namespace {

const std::string kSampleFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kCandidateFont = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
constexpr char32_t kCodepoint = U'R';
constexpr int kSampleSide = 70;

// A 70 x 70 sample: "R" of DejaVu Sans, cut out and fitted into the sample box.
Bitmap makeSample() {
    FontRegistry registry;
    const Bitmap crop = testing::drawnCharacter(registry, "DejaVu Sans", kCodepoint, 60);
    Bitmap sample(kSampleSide, kSampleSide);
    FitKeepingAspect(crop, sample);
    return sample;
}

CompareSettings settingsFor(int mode) {
    CompareSettings settings;
    settings.codepoint = kCodepoint;
    settings.mode = mode;
    return settings;
}

// One candidate of the "System" source: an installed face, already open.
void BM_InstalledCandidate(benchmark::State& state) {
    const Bitmap sample = makeSample();
    FontRegistry registry;
    GlyphComparer comparer(registry);
    const CompareSettings settings = settingsFor(int(state.range(0)));
    comparer.comparefontandimage(sample, settings, "DejaVu Serif"); // opens the face
    for (auto _ : state)
        benchmark::DoNotOptimize(comparer.comparefontandimage(sample, settings, "DejaVu Serif"));
}
BENCHMARK(BM_InstalledCandidate)->Arg(1)->Arg(3)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);

// One candidate of the "Folders" or "Database" source: load the file privately, name it,
// draw and compare, unload.
void BM_FontFileCandidate(benchmark::State& state) {
    const Bitmap sample = makeSample();
    FontRegistry registry;
    GlyphComparer comparer(registry);
    const CompareSettings settings = settingsFor(int(state.range(0)));
    const std::string spec = fontResourceSpec(kCandidateFont);
    for (auto _ : state) {
        const LoadedFont loaded(registry, spec);
        std::string faceName;
        GetFontNameFromFile(registry, kCandidateFont, faceName);
        benchmark::DoNotOptimize(comparer.comparefontandimage(sample, settings, faceName));
    }
}
BENCHMARK(BM_FontFileCandidate)->Arg(1)->Arg(3)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);

// Only the private load and unload of a font file.
void BM_AddRemove(benchmark::State& state) {
    FontRegistry registry;
    for (auto _ : state) {
        benchmark::DoNotOptimize(registry.add(kCandidateFont));
        registry.remove(kCandidateFont);
    }
}
BENCHMARK(BM_AddRemove)->Unit(benchmark::kMicrosecond);

// The floor: the least FreeType work for one candidate, at the size mode 3 draws a 70-pixel
// sample at (70 points, 93 pixels per em).
void BM_FreeTypeFloor(benchmark::State& state) {
    FT_Library library;
    FT_Init_FreeType(&library);
    for (auto _ : state) {
        FT_Face face;
        if (FT_New_Face(library, kCandidateFont.c_str(), 0, &face) != 0) {
            state.SkipWithError("cannot open the font");
            break;
        }
        FT_Set_Pixel_Sizes(face, 0, 93);
        FT_Load_Char(face, kCodepoint, FT_LOAD_RENDER);
        benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}
BENCHMARK(BM_FreeTypeFloor)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace glyphscope
