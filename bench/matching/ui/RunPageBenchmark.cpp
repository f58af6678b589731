// A "Folders" run from the main window over a folder of 2000 font files (links to the fonts
// Debian installed under /usr/share/fonts, repeated). Besides the files per second, it reports
// the gaps between two turns of the window's event handling while the run goes on: the longest
// gap is how long the window can seem frozen.

#include "app/ImageForm.h"
#include "matching/FontFiles.h"
#include "matching/ui/FontSourceGroup.h"
#include "matching/ui/RunPage.h"
#include "matching/ui/SearchSettingsPanel.h"
#include "platform/FontRegistry.h"
#include "support/DrawnCharacter.h"
#include "workspace/MatchListModel.h"
#include "workspace/Workspace.h"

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

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_run_page_responsiveness";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// kFolderFiles links to the installed font files, in turn.
void fillFontFolder(const fs::path& folder) {
    std::vector<fs::path> fonts;
    for (const auto& entry : fs::recursive_directory_iterator("/usr/share/fonts"))
        if (entry.is_regular_file() && isMatchingCandidate(entry.path().string()))
            fonts.push_back(entry.path());
    for (int i = 0; i < kFolderFiles; ++i) {
        const fs::path& font = fonts[std::size_t(i) % fonts.size()];
        fs::create_symlink(font, folder / (std::to_string(i) + "-" + font.filename().string()));
    }
}

Bitmap sampleOfDejaVuSansR() {
    FontRegistry registry;
    return testing::drawnCharacter(registry, "DejaVu Sans", U'R');
}

void BM_WindowFolderRun(benchmark::State& state) {
    application();
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    const fs::path folder = home.path().toStdString() + "/fonts";
    fs::create_directories(folder);
    fillFontFolder(folder);

    TImageForm form;
    form.show();
    RunPage& page = *form.findChild<RunPage*>();
    form.workspace().images().sampleBitmap = sampleOfDejaVuSansR();
    page.search->secodepoint->setValue('R');
    page.search->sespeed->setValue(int(state.range(0)));
    page.setSearchFolder(QString::fromStdString(folder.string()));
    page.sources->setSource(FontSource::Folders);

    // A timer of interval 0 fires at every turn of event handling.
    QElapsedTimer sinceTurn;
    qint64 longestGapNs = 0;
    qint64 turns = 0;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (turns++ > 0)
            longestGapNs = std::max(longestGapNs, sinceTurn.nsecsElapsed());
        sinceTurn.start();
    });

    qint64 runNs = 0;
    for (auto _ : state) {
        turns = 0;
        turn.start();
        QElapsedTimer run;
        run.start();
        page.btnstartstopClick();
        while (page.runInProgress())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        runNs += run.nsecsElapsed();
        turn.stop();
        benchmark::DoNotOptimize(page.matchList().rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kFolderFiles);
    state.counters["files"] = kFolderFiles;
    state.counters["longest_gap_ms"] = double(longestGapNs) / 1e6;
    state.counters["mean_gap_ms"] =
        double(runNs) / 1e6 / double(state.iterations()) / double(std::max<qint64>(turns, 1));
}
BENCHMARK(BM_WindowFolderRun)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace glyphscope
