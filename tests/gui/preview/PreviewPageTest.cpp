// The preview page built on a workspace and a test page host: the list's rows and layouts, the
// cells, the folder listings, and the font file commands with their dialogs.

#include "gui/preview/PreviewPage.h"

#include "engine/matching/MatchList.h"
#include "engine/preview/PreviewRowHeights.h"
#include "gui/preview/CustomTextForm.h"
#include "gui/preview/FontFileActions.h"
#include "gui/preview/ManageDialog.h"
#include "gui/preview/PicturePane.h"
#include "gui/preview/PreviewFontList.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/workspace/MainActions.h"
#include "gui/workspace/MatchListModel.h"
#include "gui/workspace/Workspace.h"
#include "platform/TestFonts.h"
#include "support/MessageBoxAnswerer.h"
#include "support/MessageBoxScript.h"
#include "support/PageParts.h"
#include "support/ProgramsOnPath.h"
#include "support/TempFolder.h"
#include "support/TempHome.h"
#include "support/TestPageHost.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>
#include <filesystem>

using namespace glyphscope;
namespace fs = std::filesystem;
using testing::namesIn;
using testing::TempFolder;

namespace {

const std::string kPfm = testfonts::fixture("type1/PFM/NimbusSans-Bold.pfm");

MatchRow matchRow(const std::string& face, const std::string& percentage, const std::string& path) {
    MatchRow row;
    row.faceName = face;
    row.percentage = std::stod(percentage);
    row.path = path;
    return row;
}

// A page shown at a fixed size on the preview, with the host and workspace it talks to.
struct PageOnScreen {
    Workspace workspace;
    testing::TestPageHost host;
    PreviewPage page{workspace, host};

    PageOnScreen() {
        workspace.setSampleText("SAMPLE abcd");
        host.page = Page::Preview;
        page.resize(1000, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }

    void viewMatches(const std::vector<MatchRow>& rows, bool systemSource = false) {
        workspace.matchList().clear();
        for (const MatchRow& row : rows)
            workspace.matchList().append(row);
        page.lbviewallClick(systemSource);
        // The list is filled once every font was looked at, beside the window.
        QTRY_COMPARE(testing::part<PreviewFontList>(page)->rowCount(), int(rows.size()));
    }
    void chooseColumns(int columns) {
        testing::part<QToolButton>(page, QString("col%1").arg(columns))->click();
    }
    QRect cell(int row) const {
        return testing::part<PreviewFontList>(page)->visualRect(
            testing::part<PreviewFontList>(page)->rows().index(row, 0));
    }
    QImage cellImage(int row) const {
        return testing::part<PreviewFontList>(page)
            ->viewport()
            ->grab(cell(row))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    void selectRows(const std::vector<int>& rows) {
        testing::part<PreviewFontList>(page)->clearSelection();
        for (const int row : rows)
            testing::part<PreviewFontList>(page)->selectionModel()->select(
                testing::part<PreviewFontList>(page)->rows().index(row, 0),
                QItemSelectionModel::Select);
    }
};

bool holdsColour(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

bool holdsRed(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                return true;
        }
    return false;
}

// The first and last rows of a cell's sample area (below its header) that hold dark ink;
// {-1, -1} when none does.
std::pair<int, int> sampleInkRows(const QImage& cell) {
    int first = -1;
    int last = -1;
    for (int y = kPreviewColumnSampleTop; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (qGray(cell.pixel(x, y)) < 128) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    return {first, last};
}

} // namespace

class PreviewPageTest : public QObject {
    Q_OBJECT

    // The per-user folders of every case, away from the user's own.
    testing::TempHome home;

private slots:
    void rowHeightsFollowColumnsAndSampleSize() {
        PageOnScreen on;
        on.viewMatches({matchRow("DejaVu Sans", "98.00", testfonts::kDejaVuSans),
                        matchRow("DejaVu Serif", "91.50", testfonts::kDejaVuSerif)});
        QCOMPARE(on.host.page, Page::Preview);
        QCOMPARE(on.host.status[1], QString("2 font file(s)"));

        on.chooseColumns(4);
        QCOMPARE(on.cell(0).height(), 63);
        QCOMPARE(on.cell(1).top(), on.cell(0).top()); // across the first line
        testing::part<QSlider>(on.page, "SliderFont")->setValue(50);
        QCOMPARE(testing::part<QLabel>(on.page, "lbFontSize")->text(), QString("50"));
        QCOMPARE(on.cell(0).height(), 102);
        QCOMPARE(on.workspace.storedSettings().previewColumns, 4);

        // One column: rows start at the formula's height and take their sample's once drawn.
        testing::part<QSlider>(on.page, "SliderFont")->setValue(2);
        on.chooseColumns(1);
        QCOMPARE(on.cell(0).height(), 6);
        testing::part<PreviewFontList>(on.page)->viewport()->repaint();
        QTRY_VERIFY(on.cell(0).height() != 6);
        QVERIFY(on.cell(0).height() > kPreviewDrawnRowExtra);
    }

    // A face whose line is taller than a fixed row drew its letters below the cell (nothing
    // showed), or cut them at the cell's bottom: the sample is fitted into the cell.
    void tallLinesFitTheirCell_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("columns");
        for (const int columns : {2, 4, 8}) {
            QTest::addRow("maths line, %d columns", columns)
                << QString::fromStdString(testfonts::tallLine()) << columns;
            QTest::addRow("deep line, %d columns", columns)
                << QString::fromStdString(testfonts::deepLine()) << columns;
        }
    }
    void tallLinesFitTheirCell() {
        QFETCH(QString, file);
        QFETCH(int, columns);
        PageOnScreen on;
        on.viewMatches({matchRow("Tall", "98.00", file.toStdString()),
                        matchRow("DejaVu Sans", "91.50", testfonts::kDejaVuSans)});
        on.chooseColumns(columns);
        const QImage cell = on.cellImage(0);
        const auto [first, last] = sampleInkRows(cell);
        QVERIFY2(first > kPreviewColumnSampleTop, "no sample drawn, or cut at its top");
        QVERIFY2(last < cell.height() - 1, "the sample runs past the cell's bottom");
    }

    // Rows that ran down each column filled only as many columns as they needed: 20 rows in
    // eight columns took two. They run across the columns chosen, line by line, and a line
    // keeps its columns when the list grows a scroll bar.
    void theGridUsesTheColumnsChosen_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("2 columns") << 2 << 20;
        QTest::newRow("5 columns") << 5 << 20;
        QTest::newRow("8 columns") << 8 << 20;
        QTest::newRow("8 columns, scrolling") << 8 << 200;
    }
    void theGridUsesTheColumnsChosen() {
        QFETCH(int, columns);
        QFETCH(int, rows);
        PageOnScreen on;
        std::vector<MatchRow> matches;
        for (int i = 0; i < rows; ++i)
            matches.push_back(matchRow("DejaVu Sans", "90.00", testfonts::kDejaVuSans));
        on.viewMatches(matches);
        on.chooseColumns(columns);
        const QWidget* viewport = testing::part<PreviewFontList>(on.page)->viewport();
        const int width = on.cell(0).width();
        QVERIFY(columns * width >= viewport->width() - columns); // the line fills the list
        for (int row = 0; row < 2 * columns; ++row) {
            const QRect cell = on.cell(row);
            QCOMPARE(cell.width(), width);
            QCOMPARE(cell.left(), row % columns * width);
            QCOMPARE(cell.top(), row / columns * cell.height());
            QVERIFY(cell.right() < viewport->width());
        }
    }

    // The picture pane floated over the list without a word of what it was, covering cells.
    // It has a title and stands beside the grid; dragged by its title it floats where it is
    // dropped, and shown again it goes back beside the grid.
    void picturePaneIsTitledAndCoversNoCell() {
        PageOnScreen on;
        std::vector<MatchRow> matches(60, matchRow("DejaVu Sans", "90.00", testfonts::kDejaVuSans));
        on.viewMatches(matches);
        const PicturePane& pane = *testing::part<PicturePane>(on.page);
        const QLabel& title = *testing::part<QLabel>(pane, "lbmove");
        QVERIFY(pane.isVisible() && title.isVisible());
        QCOMPARE(title.text(), messageString(MessageId::PicturePaneTitle));
        QVERIFY(title.geometry().top() < pane.height() / 2); // a title, above the picture

        const PreviewFontList& list = *testing::part<PreviewFontList>(on.page);
        const auto coveredCells = [&] {
            int covered = 0;
            for (int row = 0; row < list.rowCount(); ++row) {
                const QRect cell = on.cell(row).intersected(list.viewport()->rect());
                if (!cell.isEmpty() &&
                    QRect(list.viewport()->mapTo(&on.page, cell.topLeft()), cell.size())
                        .intersects(pane.geometry()))
                    ++covered;
            }
            return covered;
        };
        for (const int columns : {1, 4, 8}) {
            on.chooseColumns(columns);
            QCOMPARE(coveredCells(), 0);
        }

        // Dragged by its title, it stays where it is dropped.
        QWidget& handle = *testing::part<QLabel>(pane, "lbmove");
        const QPoint start = handle.rect().center();
        const QPoint shift(-300, 200);
        QTest::mousePress(&handle, Qt::LeftButton, {}, start);
        QMouseEvent drag(QEvent::MouseMove, QPointF(start + shift),
                         QPointF(handle.mapToGlobal(start + shift)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&handle, &drag);
        QTest::mouseRelease(&handle, Qt::LeftButton, {}, start + shift);
        const QPoint dropped = pane.pos();
        on.page.resize(1010, 700); // the page lays itself out again
        QTest::qWait(50);
        QCOMPARE(pane.pos(), dropped);
        QVERIFY(coveredCells() > 0);

        // Closed and shown again, it is back beside the grid.
        testing::part<QToolButton>(pane, "Panel10")->click();
        QVERIFY(pane.isHidden());
        on.host.actions().acpane->trigger();
        QVERIFY(pane.isVisible());
        QTest::qWait(50);
        QCOMPARE(coveredCells(), 0);
    }

    // Fonts without the sample's letters drew only boxes, yet filled the first cells when they
    // scored well: they come after the fonts that draw the text, with their own scores.
    void fontsLackingTheSampleComeLast() {
        const std::string digits = testfonts::digitsOnly();
        PageOnScreen on;
        on.viewMatches({matchRow("GS Digits Only", "98.00", digits),
                        matchRow("DejaVu Sans", "90.00", testfonts::kDejaVuSans),
                        matchRow("GS Digits Only", "50.00", digits),
                        matchRow("DejaVu Serif", "40.00", testfonts::kDejaVuSerif)});
        QCOMPARE(testing::part<PreviewFontList>(on.page)->rowTexts(),
                 (QStringList{testfonts::kDejaVuSans.c_str(), testfonts::kDejaVuSerif.c_str(),
                              digits.c_str(), digits.c_str()}));
        const QStringList scores{on.page.percentageOfRow(0), on.page.percentageOfRow(1),
                                 on.page.percentageOfRow(2), on.page.percentageOfRow(3)};
        QCOMPARE(scores, (QStringList{"90.00%", "40.00%", "98.00%", "50.00%"}));
        QCOMPARE(on.host.status[1], QString("4 font file(s)"));
        QTRY_VERIFY(!QApplication::overrideCursor());

        // Asked again before the first view is filled, the last view is the one shown.
        on.page.lbviewallClick(false);
        on.workspace.matchList().clear();
        on.workspace.matchList().append(matchRow("GS Digits Only", "70.00", digits));
        on.page.lbviewallClick(false);
        QTRY_VERIFY(!QApplication::overrideCursor());
        QTest::qWait(50);
        QCOMPARE(testing::part<PreviewFontList>(on.page)->rowTexts(), QStringList{digits.c_str()});
        QCOMPARE(on.page.percentageOfRow(0), QString("70.00%"));
    }

    // A double-click with no font viewer installed did nothing a user could see.
    void doubleClickWithoutAFontViewerSaysWhichProgramsAreMissing() {
        testing::ProgramsOnPath none;
        PageOnScreen on;
        on.viewMatches({matchRow("DejaVu Sans", "98.00", testfonts::kDejaVuSans)});
        testing::MessageBoxAnswerer ok(QMessageBox::Ok);
        // A double-click as the window system sends it: a click, then the second press.
        QWidget* cells = testing::part<PreviewFontList>(on.page)->viewport();
        QTest::mouseClick(cells, Qt::LeftButton, {}, on.cell(0).center());
        QTest::mouseDClick(cells, Qt::LeftButton, {}, on.cell(0).center());
        QTRY_COMPARE(ok.count(), 1);
        for (const char* said :
             {"gnome-font-viewer", "font-manager", "xdg-open", testfonts::kDejaVuSans.c_str()})
            QVERIFY2(ok.text().contains(said), qPrintable(ok.text()));
    }

    void cellsShowHeadersPercentagesAndErrorTexts() {
        TempFolder folder;
        fs::create_directory(folder / "folder.ttf"); // there, but no file to read
        PageOnScreen on;
        on.viewMatches({matchRow("DejaVu Sans", "98.00", testfonts::kDejaVuSans),
                        matchRow("Gone", "91.50", folder.file("gone.ttf")),
                        matchRow("Bad", "90.00", folder.file("folder.ttf"))});
        on.chooseColumns(2);
        QVERIFY(!holdsRed(on.cellImage(0)));
        QVERIFY(holdsRed(on.cellImage(1)));
        QVERIFY(holdsRed(on.cellImage(2)));

        // A selected cell has the selection's background; the sample colours are the shared ones.
        on.workspace.setSampleBackColour(QColor(255, 255, 0));
        on.selectRows({0});
        QVERIFY(holdsColour(on.cellImage(0), qRgb(220, 235, 238)));
        QVERIFY(!holdsColour(on.cellImage(0), qRgb(255, 255, 0)));
        on.selectRows({});
        QVERIFY(holdsColour(on.cellImage(0), qRgb(255, 255, 0)));
    }

    void customTextReachesEveryCell() {
        PageOnScreen on;
        on.viewMatches({matchRow("DejaVu Sans", "98.00", testfonts::kDejaVuSans),
                        matchRow("DejaVu Serif", "91.50", testfonts::kDejaVuSerif),
                        matchRow("Nimbus Sans", "90.00", kPfm)});
        on.chooseColumns(3);
        std::vector<QImage> before;
        for (int row = 0; row < 3; ++row)
            before.push_back(on.cellImage(row));

        TForm2& dialog = *testing::part<TForm2>(on.page);
        QTimer::singleShot(0, &dialog, [&dialog] {
            QVERIFY(!dialog.btnapply->isEnabled()); // nothing typed yet
            QTest::keyClicks(dialog.Edit1, "Hamburgefonstiv");
            QVERIFY(dialog.btnapply->isEnabled());
            dialog.btnapply->click();
        });
        on.host.actions().accustom->trigger();
        QCOMPARE(on.workspace.sampleText(), QString("Hamburgefonstiv"));
        for (int row = 0; row < 3; ++row)
            QVERIFY2(on.cellImage(row) != before[std::size_t(row)],
                     qPrintable(QString::number(row)));
    }

    void copyingPreviewRowsBringsTypeOneOutlines() {
        TempFolder destination;
        testing::writeFile(destination / "DejaVuSerif.ttf", "mine");
        PageOnScreen on;
        on.viewMatches({matchRow("DejaVu Sans", "98.00", testfonts::kDejaVuSans),
                        matchRow("Nimbus Sans", "91.50", kPfm),
                        matchRow("DejaVu Serif", "90.00", testfonts::kDejaVuSerif)});
        testing::part<FontFileActions>(on.page)->chooseFolder = [&](const QString& title,
                                                                    const QString&) {
            return title == "Select folder to copy selected fonts"
                       ? QString::fromStdString(destination.path().string())
                       : QString();
        };
        testing::part<PreviewFontList>(on.page)->selectAll();
        QVERIFY(on.host.actionInputs().previewHasSelection);

        // The file already there is kept unless the user says so.
        QSignalSpy copied(testing::part<FontFileActions>(on.page), &FontFileActions::copyFinished);
        testing::MessageBoxAnswerer no(QMessageBox::No);
        on.host.actions().accopy->trigger();
        QVERIFY(copied.wait(10000));
        QCOMPARE(no.count(), 1);
        QVERIFY(no.text().contains("DejaVuSerif.ttf already exists"));
        QCOMPARE(testing::readFile(destination / "DejaVuSerif.ttf"), std::string("mine"));
        QCOMPARE(namesIn(destination.path()),
                 (std::vector<std::string>{"DejaVuSans.ttf", "DejaVuSerif.ttf",
                                           "NimbusSans-Bold.PFB", "NimbusSans-Bold.pfm"}));
        QCOMPARE(on.host.status[1], QString("2 of 3 font(s) copied"));
        QCOMPARE(testing::part<Tmanagedlg>(on.page)->windowTitle(), QString("Finished!"));
        QVERIFY(testing::part<Tmanagedlg>(on.page)->isHidden());

        on.selectRows({2});
        testing::MessageBoxAnswerer yes(QMessageBox::Yes);
        on.host.actions().accopy->trigger();
        QVERIFY(copied.wait(10000));
        QCOMPARE(yes.count(), 1);
        QCOMPARE(testing::readFile(destination / "DejaVuSerif.ttf"),
                 testing::readFile(testfonts::kDejaVuSerif));
    }

    void abortStopsTheCopyAfterTheFontAtHandAndTheNextCopyStartsAfresh() {
        TempFolder destination;
        testing::writeFile(destination / "DejaVuSans.ttf", "mine");
        PageOnScreen on;
        on.viewMatches({matchRow("DejaVu Sans", "98.00", testfonts::kDejaVuSans),
                        matchRow("Nimbus Sans", "91.50", kPfm),
                        matchRow("DejaVu Serif", "90.00", testfonts::kDejaVuSerif)});
        testing::part<FontFileActions>(on.page)->chooseFolder = [&](const QString&,
                                                                    const QString&) {
            return QString::fromStdString(destination.path().string());
        };
        testing::part<PreviewFontList>(on.page)->selectAll();
        QSignalSpy copied(testing::part<FontFileActions>(on.page), &FontFileActions::copyFinished);

        // "Abort" is pressed while the copy waits on its first question; the window answers
        // both, and the copy ends after the first font.
        {
            testing::MessageBoxScript keep({QMessageBox::No});
            keep.whileShown([&](const QString&) {
                QVERIFY(testing::part<Tmanagedlg>(on.page)->isVisible());
                testing::part<Tmanagedlg>(on.page)->btnabort->click();
            });
            on.host.actions().accopy->trigger();
            QVERIFY(copied.wait(10000));
            QCOMPARE(keep.texts().size(), 1);
            QVERIFY(keep.texts().front().startsWith("DejaVuSans.ttf already exists"));
        }
        QCOMPARE(namesIn(destination.path()), std::vector<std::string>{"DejaVuSans.ttf"});
        QCOMPARE(testing::readFile(destination / "DejaVuSans.ttf"), std::string("mine"));
        QCOMPARE(on.host.status[1], QString("0 of 3 font(s) copied"));
        QVERIFY(testing::part<Tmanagedlg>(on.page)->isHidden());

        // The abort belonged to that copy: the next one copies every font.
        testing::MessageBoxScript replace({QMessageBox::Yes});
        on.host.actions().accopy->trigger();
        QVERIFY(copied.wait(10000));
        QCOMPARE(replace.texts().size(), 1);
        QCOMPARE(namesIn(destination.path()),
                 (std::vector<std::string>{"DejaVuSans.ttf", "DejaVuSerif.ttf",
                                           "NimbusSans-Bold.PFB", "NimbusSans-Bold.pfm"}));
        QCOMPARE(on.host.status[1], QString("3 of 3 font(s) copied"));
    }

    // Rows of installed faces show their names; the viewer shows their files, which the match
    // rows name (a double-click on them did nothing).
    void faceNameRowsOpenTheirFileInTheViewerButAreNotCopied() {
        testing::ProgramsOnPath path;
        TempFolder notes;
        path.add("gnome-font-viewer", "printf '%s' \"$1\" > '" + notes.file("shown") + "'");
        PageOnScreen on;
        MatchRow installed = matchRow("DejaVu Sans", "98.00", testfonts::kDejaVuSans);
        installed.installed = true;
        on.viewMatches({installed}, true);
        QCOMPARE(testing::part<PreviewFontList>(on.page)->rowTexts(), QStringList{"DejaVu Sans"});
        QCOMPARE(on.host.status[1], QString("1 font(s)"));
        bool asked = false;
        testing::part<FontFileActions>(on.page)->chooseFolder = [&](const QString&,
                                                                    const QString&) {
            asked = true;
            return QString();
        };
        on.selectRows({0});
        testing::MessageBoxAnswerer ok(QMessageBox::Ok);
        on.host.actions().accopy->trigger();
        QVERIFY(ok.text().startsWith("You cannot copy system fonts"));
        QVERIFY(!asked);

        QWidget* cells = testing::part<PreviewFontList>(on.page)->viewport();
        QTest::mouseClick(cells, Qt::LeftButton, {}, on.cell(0).center());
        QTest::mouseDClick(cells, Qt::LeftButton, {}, on.cell(0).center());
        QTRY_COMPARE(testing::readFile(notes / "shown"), testfonts::kDejaVuSans);
    }

    void savedListHoldsTheDateLineAndTheRows() {
        TempFolder folder;
        PageOnScreen on;
        FontFileActions& files = *testing::part<FontFileActions>(on.page);
        QStringList opened;
        files.openSavedList = [&](const QString& file) { opened.append(file); };
        const QString file = QString::fromStdString(folder.file("list.txt"));
        files.chooseSaveFile = [&](const QString& title, const QString&) {
            return title == "Save filtered fonts list" ? file : QString();
        };

        testing::MessageBoxAnswerer cancel(QMessageBox::Cancel);
        files.lbsavetofileClick();
        QCOMPARE(cancel.text(), QString("List is empty!"));
        QVERIFY(opened.isEmpty());

        // The first row was re-scored: the score it is ranked by (the one the preview's cells
        // are given) goes with it; the second keeps its match.
        MatchRow refined = matchRow("DejaVu Sans", "98.00", "/fonts/DejaVuSans.ttf");
        refined.refinedScore = 93.1;
        on.viewMatches({refined, matchRow("Grüne", "91.50", "/fonts/grün.otf")});
        QCOMPARE(on.workspace.matchList().rankingScoreText(0), std::string("93.10"));
        QCOMPARE(on.workspace.matchList().rankingScoreText(1), std::string("91.50"));
        files.lbsavetofileClick();
        QCOMPARE(opened, QStringList{file});
        const QString text = QString::fromStdString(testing::readFile(folder / "list.txt"));
        const QStringList lines = text.split("\r\n");
        QCOMPARE(lines.size(), 6); // five lines, each ended by CR LF
        QVERIFY(!lines[0].isEmpty());
        QCOMPARE(lines.mid(1),
                 (QStringList{"", "", "DejaVu Sans\t98.00\t/fonts/DejaVuSans.ttf\t93.10",
                              "Grüne\t91.50\t/fonts/grün.otf", ""}));
    }

    void folderListingsFillTheListWithFontFiles() {
        TempFolder fonts;
        fs::create_directories(fonts / "sub");
        fs::copy_file(testfonts::kDejaVuSans, fonts / "DejaVuSans.ttf");
        fs::copy_file(testfonts::kDejaVuSerif, fonts / "sub" / "DejaVuSerif.ttf");
        testing::writeFile(fonts / "readme.txt", "not a font");
        PageOnScreen on;
        on.workspace.matchList().append(matchRow("X", "90.00", "/x.ttf"));
        int listingsStarted = 0;
        QObject::connect(&on.page, &PreviewPage::folderListingStarted, [&] { ++listingsStarted; });

        on.page.listFontFolder(fonts.path(), false);
        QTRY_COMPARE(testing::part<PreviewFontList>(on.page)->rowTexts(),
                     QStringList{fonts.file("DejaVuSans.ttf").c_str()});
        QCOMPARE(on.workspace.matchList().rowCount(), 0);
        QVERIFY(!on.host.backEnabled[3]);
        QCOMPARE(listingsStarted, 1);

        on.host.actions().mnsubdirs->setChecked(true);
        QString title;
        on.page.chooseFontFolder = [&](const QString& asked, const QString&) {
            title = asked;
            return QString::fromStdString(fonts.path().string());
        };
        on.host.actions().mnbrowse->trigger();
        QCOMPARE(title, QString("Select folder folder with fonts - INCLUDING subdirectories."));
        QTRY_COMPARE(testing::part<PreviewFontList>(on.page)->rowCount(), 2);
        QCOMPARE(on.host.status[1], QString("2 font file(s)"));

        // Clicks and Ctrl+A tell the selection in the status line.
        testing::part<PreviewFontList>(on.page)->setFocus();
        QTest::mouseClick(testing::part<PreviewFontList>(on.page)->viewport(), Qt::LeftButton, {},
                          on.cell(1).center());
        QCOMPARE(on.host.status[1], QString("2 of 2"));
        QTest::keyClick(testing::part<PreviewFontList>(on.page), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(testing::part<PreviewFontList>(on.page)->selectedCount(), 2);
        QCOMPARE(on.host.status[1], QString("Selected 2 of 2"));
    }
};

QTEST_MAIN(PreviewPageTest)
#include "PreviewPageTest.moc"
