// One screen of the multi-column preview: 2000 rows of font files (the fonts Debian installed
// under /usr/share/fonts, repeated), four columns, sample size 25. Each cell loads its font
// file, draws its header and sample, and unloads the file, so a screen costs one load per
// visible cell and nothing for the rows out of sight. Measured for the cells alone and for the
// preview page's list, which scrolls one screen further for every paint.

#include "bench/support/BenchWindows.h"
#include "engine/preview/PreviewRowHeights.h"
#include "gui/preview/PreviewCellPainter.h"
#include "gui/preview/PreviewFontList.h"
#include "gui/preview/PreviewPage.h"
#include "gui/workspace/MatchListModel.h"
#include "gui/workspace/Workspace.h"
#include "platform/FontRegistry.h"
#include "platform/TextRenderer.h"
#include "support/TestPageHost.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace glyphscope {
namespace {

namespace fs = std::filesystem;

constexpr int kRows = 2000;
constexpr int kColumns = 4;
const QSize kScreen(1000, 700);

std::vector<QString> installedFontRows() {
    const std::vector<fs::path> fonts = bench::installedFontFiles();
    std::vector<QString> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back(QString::fromStdString(fonts[std::size_t(i) % fonts.size()].string()));
    return rows;
}

void BM_PaintScreenOfFourColumns(benchmark::State& state) {
    bench::offscreenApplication();
    const std::vector<QString> rows = installedFontRows();
    FontRegistry registry;
    TextRenderer text(registry);
    PreviewCellPainter cells(registry, text);
    PreviewPaintSettings settings;
    settings.sampleText = "SAMPLE abcd";
    settings.multiColumn = true;
    const int rowHeight = fixedRowHeight(settings.sampleSize);
    const int columnWidth = kScreen.width() / kColumns;
    const int rowsPerColumn = (kScreen.height() + rowHeight - 1) / rowHeight;
    QImage screen(kScreen, QImage::Format_RGB32);
    int first = 0; // scrolls one screen per iteration, so no two paints show the same rows
    int cellsPainted = 0;
    for (auto _ : state) {
        QPainter painter(&screen);
        for (int column = 0; column < kColumns; ++column)
            for (int line = 0; line < rowsPerColumn; ++line) {
                const int row = (first + column * rowsPerColumn + line) % kRows;
                const QRect cell(column * columnWidth, line * rowHeight, columnWidth, rowHeight);
                cells.paint(painter, cell, rows[std::size_t(row)], "87.50%", settings,
                            {row == first, row == first});
                ++cellsPainted;
            }
        first = (first + kColumns * rowsPerColumn) % kRows;
    }
    state.counters["cells_per_screen"] = kColumns * rowsPerColumn;
    state.counters["cells"] = benchmark::Counter(cellsPainted, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PaintScreenOfFourColumns)->Unit(benchmark::kMillisecond);

void BM_PaintPageListOfFourColumns(benchmark::State& state) {
    bench::offscreenApplication();
    Workspace workspace;
    workspace.setSampleText("SAMPLE abcd");
    for (const QString& row : installedFontRows())
        workspace.matchList().append({"Face", 90, row.toStdString()});
    testing::TestPageHost host;
    PreviewPage page(workspace, host);
    page.resize(kScreen.width() + 40, kScreen.height() + 40);
    page.show();
    page.lbviewallClick(false);
    // The page hands out no controls; the benchmark finds them as a user would.
    page.findChild<QToolButton*>(QString("col%1").arg(kColumns))->click();
    PreviewFontList& fontbox = *page.findChild<PreviewFontList*>();
    QScrollBar& across = *fontbox.horizontalScrollBar();
    for (auto _ : state) {
        // A screen further each time: the cells shown are new to this paint.
        across.setValue(across.value() + fontbox.viewport()->width() > across.maximum()
                            ? 0
                            : across.value() + fontbox.viewport()->width());
        benchmark::DoNotOptimize(fontbox.viewport()->grab());
    }
    state.counters["rows"] = fontbox.rowCount();
}
BENCHMARK(BM_PaintPageListOfFourColumns)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace glyphscope
