// How long the freehand overlay takes to cut a large outline out of a frozen full-HD screen,
// and to work out the marching frame of a selection as large as the screen (ten times a
// second while the user drags).

#include "engine/capture/FreehandStroke.h"
#include "engine/capture/MarchingFrame.h"

#include <benchmark/benchmark.h>
#include <cmath>

using namespace glyphscope;
using namespace glyphscope::capture;

namespace {

Bitmap fullHdScreen() {
    Bitmap screen(1920, 1080, Bitmap::Format::Bgr32);
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            screen.setPixel(x, y, rgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF));
    return screen;
}

// A wobbly outline round most of the screen, one point per mouse movement.
FreehandStroke wobblyStroke(int points) {
    FreehandStroke stroke;
    for (int i = 0; i <= points; ++i) {
        const double a = i * 2 * M_PI / points;
        const double r = 1.0 + 0.05 * std::sin(17 * a);
        stroke.add({960 + int(std::lround(900 * r * std::cos(a))),
                    540 + int(std::lround(500 * r * std::sin(a)))});
    }
    return stroke;
}

void FreehandCutFullScreen(benchmark::State& state) {
    const Bitmap screen = fullHdScreen();
    const FreehandStroke stroke = wobblyStroke(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(stroke.cutFrom(screen));
}
BENCHMARK(FreehandCutFullScreen)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond);

void MarchingFrameWholeScreen(benchmark::State& state) {
    std::uint8_t phase = kFirstFramePhase;
    for (auto _ : state) {
        benchmark::DoNotOptimize(marchingFramePixels(0, 0, 1919, 1079, phase));
        phase = nextFramePhase(phase);
    }
}
BENCHMARK(MarchingFrameWholeScreen)->Unit(benchmark::kMicrosecond);

} // namespace
