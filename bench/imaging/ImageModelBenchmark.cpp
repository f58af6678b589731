// How long the image page's heaviest events keep the window busy on a 4000 x 3000 picture
// (a 12-megapixel photo): a grab (grey conversion, fill and undo copies), a colour slider step,
// a background step, and a resize and a rotate step of the default image.

#include "engine/imaging/ImageModel.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace glyphscope;

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// A photo-like picture: smooth colour gradients with noise, and dark lettering-like blocks in
// rows, so a grab on one of them fills a character-sized area.
const Bitmap& photo() {
    static const Bitmap picture = [] {
        Bitmap b(kWidth, kHeight);
        std::mt19937 random(5);
        for (int y = 0; y < b.height(); ++y) {
            std::uint8_t* p = b.row(y);
            for (int x = 0; x < b.width(); ++x, p += 3) {
                const int noise = int(random() % 9);
                p[0] = std::uint8_t(150 + (x / 40 + noise) % 100);
                p[1] = std::uint8_t(150 + (y / 30 + noise) % 100);
                p[2] = std::uint8_t(150 + ((x + y) / 70 + noise) % 100);
            }
        }
        for (int top = 200; top + 300 < kHeight; top += 500)
            for (int left = 200; left + 150 < kWidth; left += 250)
                for (int y = top; y < top + 300; ++y)
                    for (int x = left; x < left + 150; ++x)
                        b.setPixel(x, y, rgb(20, 20, 20));
        return b;
    }();
    return picture;
}

ImageModel openedModel() {
    ImageModel model;
    model.setNewPicture(photo());
    model.restartModifiedUndo();
    return model;
}

void BM_GrabOnTheDefaultImage(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ImageModel model = openedModel();
        state.ResumeTiming();
        model.grab(GrabTarget::DefaultImage, 250, 250, 125);
        benchmark::DoNotOptimize(model.modifiedImage.data());
    }
}
BENCHMARK(BM_GrabOnTheDefaultImage)->Unit(benchmark::kMillisecond);

void BM_ColourSliderStep(benchmark::State& state) {
    ImageModel model = openedModel();
    int hue = 0;
    for (auto _ : state) {
        model.adjustColours({hue = (hue + 7) % 360, 0, 0, 20, -30});
        benchmark::DoNotOptimize(model.modifiedImage.data());
    }
}
BENCHMARK(BM_ColourSliderStep)->Unit(benchmark::kMillisecond);

void BM_BackgroundStep(benchmark::State& state) {
    ImageModel model = openedModel();
    model.enterBackgroundButton();
    for (auto _ : state) {
        if (!model.backgroundMinus() || model.FWhiteback == 0)
            model.FWhiteback = 255;
        benchmark::DoNotOptimize(model.modifiedImage.data());
    }
}
BENCHMARK(BM_BackgroundStep)->Unit(benchmark::kMillisecond);

// The resize slider at 50 % and the rotate slider at 10 degrees (at 100 %).
void BM_ResizeStep(benchmark::State& state) {
    ImageModel model = openedModel();
    for (auto _ : state) {
        model.resizeDefault(50, 0);
        benchmark::DoNotOptimize(model.defaultImage.data());
    }
}
BENCHMARK(BM_ResizeStep)->Unit(benchmark::kMillisecond);

void BM_RotateStep(benchmark::State& state) {
    ImageModel model = openedModel();
    for (auto _ : state) {
        model.rotateDefault(10, 100);
        benchmark::DoNotOptimize(model.defaultImage.data());
    }
}
BENCHMARK(BM_RotateStep)->Unit(benchmark::kMillisecond);

} // namespace
