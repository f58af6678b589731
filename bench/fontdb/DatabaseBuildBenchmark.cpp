// Speed of the font database: a full build over the system fonts folder (files examined per
// second, the figure the build window's responsiveness depends on) and the filter count.

#include "engine/fontdb/DatabaseBuilder.h"
#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontdb/FontFilter.h"
#include "platform/FontRegistry.h"
#include "platform/Paths.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

using namespace glyphscope;
namespace fs = std::filesystem;

namespace {

// A scratch folder for the database and the marker, removed at the end.
struct Scratch {
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so the buffer must be
    // writable; without a folder nothing can be measured, hence the abort.
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "bench-fontdb-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
    }
    ~Scratch() { fs::remove_all(folder); }
    fs::path folder;
};

// One object serves as both the job and the view the builder takes, so the same instance is passed
// twice; only cberror differs from the default settings.
class Options : public UnattendedJob, public DatabaseBuildView {
public:
    explicit Options(bool logging) { options_.cberror = logging; }
    DatabaseBuildSettings settings() const override { return options_; }

private:
    DatabaseBuildSettings options_;
};

// Every iteration builds into the same database file, and the counters come from the last
// iteration's result. The files/s counter multiplies files by iterations and kIsRate divides by
// elapsed time: 500 files over 4 iterations in 2 s gives 1000 files/s.
void fullBuild(benchmark::State& state, bool logging) {
    Scratch scratch;
    DatabaseFile database(scratch.folder / "CBase.DAT");
    FontRegistry registry;
    Options callbacks(logging);
    DatabaseBuilder builder(database, registry, callbacks, callbacks,
                            scratch.folder / "lastreadeddatabasefile.log");
    BuildResult result;
    for (auto _ : state)
        result = builder.buildDatabase({paths::systemFontsFolder()});
    state.counters["files"] = result.files;
    state.counters["records"] = result.records;
    state.counters["files/s"] = benchmark::Counter(
        double(result.files) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FullBuild(benchmark::State& state) {
    fullBuild(state, false);
}
void BM_FullBuildWithMarker(benchmark::State& state) {
    fullBuild(state, true);
}

// The database is built once before the loop, so only the count over its records is timed.
void BM_CalculateNumberOfFonts(benchmark::State& state) {
    Scratch scratch;
    DatabaseFile database(scratch.folder / "CBase.DAT");
    FontRegistry registry;
    Options callbacks(false);
    DatabaseBuilder(database, registry, callbacks, callbacks, scratch.folder / "marker")
        .buildDatabase({paths::systemFontsFolder()});
    FontFilter filter;
    filter.selowChange(300);
    UnattendedJob job;
    for (auto _ : state)
        benchmark::DoNotOptimize(calculateNumberOfFonts(filter, database, job));
    // Same rate as files/s: records read per iteration times iterations, divided by elapsed time.
    state.counters["records/s"] = benchmark::Counter(
        double(database.recordCount()) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

// UseRealTime makes both the timings and the kIsRate counters use wall-clock time instead of CPU
// time.
BENCHMARK(BM_FullBuild)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullBuildWithMarker)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CalculateNumberOfFonts)->Unit(benchmark::kMillisecond)->UseRealTime();
