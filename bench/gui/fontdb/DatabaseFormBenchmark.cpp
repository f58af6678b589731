// A full build in the database wizard over a folder of 1000 font files (links to the fonts
// Debian installed under /usr/share/fonts, repeated). It reports the longest gap between two
// turns of the window's event handling while the build goes on, how often the records label
// changed per second, and how long the window takes to ask "Database is not complete.Continue?"
// after the stop switch goes on.

#include "bench/support/BenchWindows.h"
#include "engine/fontdb/DatabaseFile.h"
#include "gui/fontdb/DatabaseForm.h"
#include "gui/workspace/Workspace.h"
#include "support/TestPageHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace glyphscope {
namespace {

namespace fs = std::filesystem;

constexpr int kFolderFiles = 1000;

// The wizard over a private database and a folder of fonts as its one drive.
struct Wizard {
    Wizard() {
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        const fs::path root = home.path().toStdString();
        bench::fillFontFolder(root / "drive", kFolderFiles);
        workspace.setDatabase(std::make_unique<DatabaseFile>(root / "CBase.DAT"));
        form = std::make_unique<TDatabaseform>(workspace, host);
        form->FillDriveList({{"Bench (drive)", root / "drive", true}});
        form->show();
    }

    QApplication& app = bench::offscreenApplication(); // before the first widget
    QTemporaryDir home;
    Workspace workspace;
    testing::TestPageHost host;
    std::unique_ptr<TDatabaseform> form;
};

// Answers the build's question (Yes) and every later box (OK) as soon as it is shown.
void answerBoxes(QTimer& timer, const std::function<void(QMessageBox&)>& seen) {
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        seen(*box);
    });
    timer.start();
}

// Starts a build and handles the window's events until it has ended.
void runToItsEnd(TDatabaseform& form) {
    QEventLoop loop;
    QObject::connect(&form, &TDatabaseform::workFinished, &loop, &QEventLoop::quit);
    form.findChild<QPushButton*>("btnfinish")->click();
    loop.exec();
}

void BM_WizardBuild(benchmark::State& state) {
    Wizard wizard;
    QTimer boxes;
    answerBoxes(boxes, [](QMessageBox& box) {
        (box.button(QMessageBox::Yes) ? box.button(QMessageBox::Yes) : box.buttons().front())
            ->click();
    });

    bench::EventTurnGaps gaps;
    // The records label, sampled every millisecond while the stop switch shows (the build
    // proper, without its questions).
    qint64 labelChanges = 0;
    qint64 scanNs = 0;
    QElapsedTimer sinceSample;
    QTimer labels;
    labels.setInterval(1);
    QString lastLabel;
    QObject::connect(&labels, &QTimer::timeout, [&] {
        const bool scanning = wizard.form->findChild<QPushButton*>("btnstop")->isVisible();
        if (scanning && sinceSample.isValid())
            scanNs += sinceSample.nsecsElapsed();
        sinceSample.start();
        if (scanning && wizard.form->findChild<QLabel*>("lbRecCount")->text() != lastLabel) {
            lastLabel = wizard.form->findChild<QLabel*>("lbRecCount")->text();
            ++labelChanges;
        }
    });

    qint64 buildNs = 0;
    for (auto _ : state) {
        gaps.start();
        labels.start();
        QElapsedTimer build;
        build.start();
        runToItsEnd(*wizard.form);
        buildNs += build.nsecsElapsed();
        gaps.stop();
        labels.stop();
    }
    state.SetItemsProcessed(state.iterations() * kFolderFiles);
    state.counters["longest_gap_ms"] = double(gaps.longestGapNs()) / 1e6;
    state.counters["label_updates_per_s"] = double(labelChanges) / (double(scanNs) / 1e9);
}
BENCHMARK(BM_WizardBuild)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_WizardStop(benchmark::State& state) {
    Wizard wizard;
    QElapsedTimer sinceStop;
    qint64 answerNs = 0;
    QTimer boxes;
    answerBoxes(boxes, [&](QMessageBox& box) {
        if (box.text() == "Database is not complete.Continue?") {
            answerNs += sinceStop.nsecsElapsed();
            box.button(QMessageBox::No)->click();
        } else {
            (box.button(QMessageBox::Yes) ? box.button(QMessageBox::Yes) : box.buttons().front())
                ->click();
        }
    });
    // The switch goes on as soon as the build is under way (the stop switch shows).
    QTimer stop;
    stop.setInterval(0);
    QObject::connect(&stop, &QTimer::timeout, [&] {
        if (!wizard.form->findChild<QPushButton*>("btnstop")->isVisible())
            return;
        stop.stop();
        sinceStop.start();
        wizard.form->findChild<QPushButton*>("btnstop")->setChecked(true);
    });

    for (auto _ : state) {
        stop.start();
        runToItsEnd(*wizard.form);
    }
    state.counters["stop_answer_ms"] = double(answerNs) / 1e6 / double(state.iterations());
}
BENCHMARK(BM_WizardStop)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace glyphscope
