// Speed of the scans and pixel passes that run on whole pictures: the ink-run scan over a line
// of text, the colour-range grab over a large picture and the colour sliders over a full-HD
// picture. Bytes processed are the picture's pixel bytes, so the figures compare with memory
// bandwidth.

#include "engine/imaging/ColourAdjustments.h"
#include "engine/imaging/FloodFill.h"
#include "engine/imaging/InkRuns.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace glyphscope;

namespace {

// A 2000 x 200 line of 120 "characters": blocks of varying width and height with holes and a
// descender now and then, two blank columns apart, black on white.
Bitmap lineOfText() {
    Bitmap line(2000, 200);
    std::mt19937 random(7);
    int x = 10;
    while (x < 1980) {
        const int width = 6 + int(random() % 12);
        const int top = 40 + int(random() % 40);
        const int bottom = random() % 5 == 0 ? 190 : 150;
        for (int y = top; y < bottom; ++y)
            for (int dx = 0; dx < width && x + dx < 1990; ++dx)
                if ((y + dx) % 7 != 0) // strokes with gaps, as real letters have
                    line.setPixel(x + dx, y, kBlack);
        x += width + 2;
    }
    return line;
}

void countBytes(benchmark::State& state, const Bitmap& b) {
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(b.byteSize()));
}

void BM_NextInkRunOverALine(benchmark::State& state) {
    const Bitmap line = lineOfText();
    int runs = 0;
    for (auto _ : state) {
        runs = 0;
        for (auto run = NextInkRun(line, 0); run; run = NextInkRun(line, run->right))
            ++runs;
        benchmark::DoNotOptimize(runs);
    }
    state.counters["runs"] = runs;
    countBytes(state, line);
}
BENCHMARK(BM_NextInkRunOverALine);

void BM_CropCharacterOfALine(benchmark::State& state) {
    const Bitmap line = lineOfText();
    for (auto _ : state) {
        Bitmap character;
        CropCharacter(line, character);
        benchmark::DoNotOptimize(character.data());
    }
    countBytes(state, line);
}
BENCHMARK(BM_CropCharacterOfALine);

// A 2000 x 2000 grey picture whose seed area covers most of it: a black field crossed by
// white bars with gaps, so the fill winds through many spans.
void BM_FloodFillLargePicture(benchmark::State& state) {
    Bitmap picture(2000, 2000);
    picture.fill(kBlack);
    for (int y = 50; y < 2000; y += 100)
        for (int x = 0; x < 2000; ++x)
            if (x % 400 > 20)
                for (int dy = 0; dy < 10; ++dy)
                    picture.setPixel(x, y + dy, kWhite);
    for (auto _ : state) {
        state.PauseTiming(); // the grab fills the caller's grey picture, handed over
        Bitmap grey = picture;
        state.ResumeTiming();
        const FloodFillResult result = FTFloodFill(std::move(grey), 0, 0, 125);
        benchmark::DoNotOptimize(result.mask.data());
    }
    countBytes(state, picture);
}
BENCHMARK(BM_FloodFillLargePicture)->Unit(benchmark::kMillisecond);

// A 1920 x 1080 photo-like picture: smooth colour gradients with noise, so neighbouring
// pixels mostly differ.
Bitmap photo() {
    Bitmap b(1920, 1080);
    std::mt19937 random(11);
    for (int y = 0; y < b.height(); ++y) {
        std::uint8_t* p = b.row(y);
        for (int x = 0; x < b.width(); ++x, p += 3) {
            const int noise = int(random() % 9);
            p[0] = std::uint8_t((x / 8 + noise) & 0xFF);
            p[1] = std::uint8_t((y / 5 + noise) & 0xFF);
            p[2] = std::uint8_t(((x + y) / 12 + noise) & 0xFF);
        }
    }
    return b;
}

void BM_ApplyColorAdjustments(benchmark::State& state) {
    const Bitmap base = photo();
    const int hue = int(state.range(0));
    for (auto _ : state) {
        const Bitmap result = ApplyColorAdjustments(base, hue, 0, 0, 20, -30);
        benchmark::DoNotOptimize(result.data());
    }
    countBytes(state, base);
}
// 0: the plain HSV round trip; 40: a hue setting.
BENCHMARK(BM_ApplyColorAdjustments)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace
