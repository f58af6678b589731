// A "Folders" run from the main window over a folder of 2000 font files (links to the fonts
// Debian installed under /usr/share/fonts, repeated). Besides the files per second, it reports
// the gaps between two turns of the window's event handling while the run goes on: the longest
// gap is how long the window can seem frozen.

#include "app/ImageForm.h"
#include "bench/support/BenchWindows.h"
#include "gui/matching/FontSourceGroup.h"
#include "gui/matching/RunPage.h"
#include "gui/matching/SearchSettingsPanel.h"
#include "gui/workspace/MatchListModel.h"
#include "gui/workspace/Workspace.h"
#include "platform/FontRegistry.h"
#include "support/DrawnCharacter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace glyphscope {
namespace {

namespace fs = std::filesystem;

constexpr int kFolderFiles = 2000;

Bitmap sampleOfDejaVuSansR() {
    FontRegistry registry;
    return testing::drawnCharacter(registry, "DejaVu Sans", U'R');
}

void BM_WindowFolderRun(benchmark::State& state) {
    bench::offscreenApplication();
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    const fs::path folder = home.path().toStdString() + "/fonts";
    fs::create_directories(folder);
    bench::fillFontFolder(folder, kFolderFiles);

    TImageForm form;
    form.show();
    RunPage& page = *form.findChild<RunPage*>();
    form.workspace().chooseSample(sampleOfDejaVuSansR(), form.workspace().settings().rgresize);
    // The page hands out no controls; the benchmark sets them as a user would find them.
    SearchSettingsPanel& search = *page.findChild<SearchSettingsPanel*>();
    search.secodepoint->setValue('R');
    search.sespeed->setValue(int(state.range(0)));
    page.setSearchFolder(QString::fromStdString(folder.string()));
    page.chooseSource(FontSource::Folders);

    bench::EventTurnGaps gaps;

    qint64 runNs = 0;
    for (auto _ : state) {
        gaps.start();
        QElapsedTimer run;
        run.start();
        page.btnstartstopClick();
        while (page.runInProgress())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        runNs += run.nsecsElapsed();
        gaps.stop();
        benchmark::DoNotOptimize(page.matchList().rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kFolderFiles);
    state.counters["files"] = kFolderFiles;
    state.counters["longest_gap_ms"] = double(gaps.longestGapNs()) / 1e6;
    state.counters["mean_gap_ms"] = double(runNs) / 1e6 / double(state.iterations()) /
                                    double(std::max<qint64>(gaps.turns(), 1));
}
BENCHMARK(BM_WindowFolderRun)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace glyphscope
