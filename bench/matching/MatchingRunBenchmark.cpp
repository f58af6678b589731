// A whole "Folders" run over a real font tree (every font Debian installed under
// /usr/share/fonts, several hundred files) against the floor: the least FreeType work for the
// same files (open, set the size, render the glyph, close). Both report items per second, one
// item per font file, so their ratio is the cost of a candidate over the floor. The run is
// measured on one worker thread and on every core.

#include "engine/fontfiles/FontFiles.h"
#include "engine/matching/GlyphComparer.h"
#include "engine/matching/MatchingRun.h"
#include "platform/FontRegistry.h"
#include "support/DrawnCharacter.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>

namespace glyphscope {
namespace {

const std::string kFontTree = "/usr/share/fonts";

Bitmap sampleOfDejaVuSansR() {
    FontRegistry registry;
    return testing::drawnCharacter(registry, "DejaVu Sans", U'R', 52);
}

std::vector<std::string> fontFilesOfTree() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kFontTree))
        if (entry.is_regular_file() && isMatchingCandidate(entry.path().string()))
            files.push_back(entry.path().string());
    return files;
}

class SilentHost : public MatchingRunHost {
public:
    explicit SilentHost(int mode) { settings_.mode = mode, settings_.codepoint = U'R'; }
    CompareSettings candidateSettings() override { return settings_; }
    bool symbolFontsWanted() override { return false; }
    bool continueRun() override { return true; }

private:
    CompareSettings settings_;
};

void BM_FolderRun(benchmark::State& state) {
    const Bitmap sample = sampleOfDejaVuSansR();
    MatchingRunSource source;
    source.kind = FontSource::Folders;
    source.folder = kFontTree;
    source.includeSubfolders = true;
    SilentHost host(int(state.range(0)));
    const int files = GetNumberoffiles(kFontTree, true);
    const int jobs = state.range(1) == 0 ? allCores() : int(state.range(1));
    for (auto _ : state) {
        MatchingRun run(jobs);
        std::vector<MatchRow> rows;
        benchmark::DoNotOptimize(run.run(sample, source, host, rows));
    }
    state.SetItemsProcessed(state.iterations() * files);
    state.counters["files"] = files;
    state.counters["jobs"] = jobs;
}
// Arguments: the speed mode, and the worker threads (0: every core).
BENCHMARK(BM_FolderRun)
    ->ArgsProduct({{1, 3, 7}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FloorOverTheSameFiles(benchmark::State& state) {
    const std::vector<std::string> files = fontFilesOfTree();
    const int pixelHeight = -pixelHeightForPoints(sampleOfDejaVuSansR().height());
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    for (auto _ : state) {
        for (const std::string& file : files) {
            FT_Face face = nullptr;
            if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
                continue;
            FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelHeight));
            FT_Load_Char(face, 'R', FT_LOAD_RENDER);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
            FT_Done_Face(face);
        }
    }
    FT_Done_FreeType(library);
    state.SetItemsProcessed(state.iterations() * std::int64_t(files.size()));
    state.counters["files"] = double(files.size());
}
BENCHMARK(BM_FloorOverTheSameFiles)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace glyphscope
