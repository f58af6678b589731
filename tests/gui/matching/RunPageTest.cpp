// The Run page in the real main window: searches over the three font sources with real fonts,
// stopping, the threshold, sorting and colouring of the match list, the preview font and the
// sample preview.

#include "RunPageFixture.h"
#include "app/GSSettings.h"
#include "app/StatusPanels.h"
#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontdb/FontFilter.h"
#include "engine/fontfiles/FontFiles.h"
#include "engine/imaging/AutoClean.h"
#include "gui/matching/CompareImagePanel.h"
#include "gui/matching/FontSourceGroup.h"
#include "gui/matching/MatchListView.h"
#include "gui/matching/RunTaskLinks.h"
#include "gui/matching/SamplePreview.h"
#include "gui/matching/SampleTextGroup.h"
#include "gui/preview/FontFileActions.h"
#include "gui/preview/PreviewPage.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/widgets/ColourSwatch.h"
#include "gui/widgets/HoverLabel.h"
#include "gui/workspace/Workspace.h"
#include "platform/Paths.h"
#include "support/PageParts.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <optional>

using namespace glyphscope;
using namespace glyphscope::testing;

namespace {

// Matches the elapsed time the status bar shows in panel 1, such as "00:01:23.456": two digits
// each for hours, minutes and seconds, then three for milliseconds. The anchors at both ends make
// any extra text fail the match.
const QRegularExpression kElapsed("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$");

// Reads one column as the list shows it, in model order, so the sort tests can compare a whole
// column at once. FontName gives the face name and Match gives the model's own two-decimal text,
// such as "91.25". Any other column gives the row's raw path, not the display text with " (+N
// more)".
std::vector<std::string> columnOf(const MatchListModel& model, MatchColumn column) {
    std::vector<std::string> values;
    for (int i = 0; i < model.rowCount(); ++i) {
        const MatchRow& row = model.rows()[std::size_t(i)];
        values.push_back(column == MatchColumn::FontName ? row.faceName
                         : column == MatchColumn::Match  ? model.percentageText(i)
                                                         : row.path);
    }
    return values;
}

// Percentages as the list shows them, through shownPercentage, in model order. Checks on order and
// threshold therefore work on the shown value rather than the stored double.
std::vector<double> percentagesOf(const MatchListModel& model) {
    std::vector<double> values;
    for (const MatchRow& row : model.rows())
        values.push_back(shownPercentage(row.percentage));
    return values;
}

// Builds a row by hand from the text of its percentage: "87.50" becomes 87.5 through std::stod.
// The other MatchRow fields keep their defaults, so the row is not marked as installed.
MatchRow row(const std::string& face, const std::string& percentage, const std::string& path) {
    return MatchRow{face, std::stod(percentage), path};
}

// Runs once as the first row of a run arrives in the list: the run is surely still going on
// then, since the end of a run reaches the window after its rows.
void onFirstRow(MatchListModel& model, std::function<void()> action) {
    // The connection sits in a shared_ptr that the lambda copies, so the handler can reach its own
    // connection after onFirstRow has returned.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&model, &QAbstractItemModel::rowsInserted, [=] {
        // Disconnecting before the action runs makes it fire exactly once, even if later rows
        // arrive or the action itself adds rows. The action then runs inside the rowsInserted
        // handler, so it acts while the run is still in progress.
        QObject::disconnect(*connection);
        action();
    });
}

// Clicks the centre of the row's first cell in viewport coordinates, so the view's own click and
// selection handling runs, as it would for a user.
void clickRow(MatchListView& view, int row) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(view.model()->index(row, 0)).center());
}

// True as soon as one pixel in the area, edges included, equals the colour exactly. Anti-aliased
// shades near that colour do not count. The area is taken to lie inside the image.
bool imageHolds(const QImage& image, QRgb colour, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

// True when every pixel equals the colour. An empty image gives true.
bool onlyColour(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

// Closes the first dialog that is not a message box when it becomes the modal window; its
// object name is kept.
class DialogCloser {
public:
    // Polls every 10 ms because a modal dialog runs its own event loop inside the call that opens
    // it. The test cannot act until that call returns, but timers still fire inside that loop.
    // Message boxes are skipped, so a MessageBoxAnswerer can answer them in the same scope.
    DialogCloser() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || qobject_cast<QMessageBox*>(dialog))
                return;
            // The name is taken before reject() and the timer is stopped, so only the first
            // matching dialog is closed and recorded.
            closed_ = dialog->objectName();
            timer_.stop();
            dialog->reject();
        });
        timer_.start();
    }
    // Empty until a dialog has been closed.
    QString closed() const { return closed_; }

private:
    QTimer timer_;
    QString closed_;
};

} // namespace

// Every test builds its own RunPageProgram inside a fresh RunPageFolders. The environment and
// private folders are therefore in place before the program starts, and no state passes from one
// test to the next.
class RunPageTest : public QObject {
    Q_OBJECT

    std::optional<RunPageFolders> folders;
    // Drawn from the installed file the fonts folder holds a byte copy of, so a search over that
    // folder should give the copy a full match.
    const Bitmap serifR = sampleDrawnFrom(kInstalledSerif, U'R'); // copied into the fonts folder

    // Only valid between init and cleanup, while folders holds a value.
    std::string fontFile(const char* name) const { return (folders->fonts() / name).string(); }

    // A database of records for some of the copied fonts and one whose file is gone.
    void fillDatabase(TImageForm& form) const {
        // Five records that share one face name and the "Roman" class, four of them for copied
        // files. gone.ttf is never created, so its record points at nothing.
        form.workspace().updateDatabase([this](DatabaseFile& database) {
            for (const char* name : {"DejaVuSans.ttf", "LiberationSerif-Regular.ttf",
                                     "LiberationSans-Regular.ttf", "DejaVuSerif.ttf", "gone.ttf"})
                database.WriteNewCompRec({"Face", "Roman", "Regular", fontFile(name), "3", "400"});
        });
    }

private slots:
    // Runs before each test function, so the font folders and environment exist before the test's
    // program is built. cleanup then removes them after each test.
    void init() { folders.emplace(); }
    void cleanup() { folders.reset(); }

    // Each row gives the source, the expected first face, its path inside the fonts folder (empty
    // for the System source), the file the sample is drawn from and whether subfolders are
    // searched.
    void searchListsTheDrawnFaceFirst_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("expectedPath");
        QTest::addColumn<QString>("drawnFrom");
        QTest::addColumn<bool>("subfolders");
        QTest::newRow("Folders") << int(FontSource::Folders) << "Liberation Serif"
                                 << "LiberationSerif-Regular.ttf" << QString(kInstalledSerif)
                                 << false;
        QTest::newRow("Folders, subfolder")
            << int(FontSource::Folders) << "C059"
            << "more/C059-Roman.otf" << QString(kInstalledC059) << true;
        QTest::newRow("Database") << int(FontSource::Database) << "Liberation Serif"
                                  << "LiberationSerif-Regular.ttf" << QString(kInstalledSerif)
                                  << false;
        // C059 comes from the installed system fonts here, so its row is judged by face name and
        // installed flag rather than by a path in the fonts folder.
        QTest::newRow("System") << int(FontSource::System) << "C059"
                                << "" << QString(kInstalledC059) << false;
    }
    void searchListsTheDrawnFaceFirst() {
        QFETCH(int, source);
        QFETCH(QString, face);
        QFETCH(QString, expectedPath);
        QFETCH(QString, drawnFrom);
        QFETCH(bool, subfolders);
        RunPageProgram run;
        RunPage& page = run.page();
        fillDatabase(run.form());
        // With refinement off the list follows the pixel-count percentage, which the order check
        // on percentages below depends on.
        testing::part<SearchSettingsPanel>(page)->cbrefine->setChecked(
            false); // the pixel count's own list
        // With the threshold at 50, every listed row must show at least 50.
        testing::part<SearchSettingsPanel>(page)->sepercentage->setValue(50);
        testing::part<FontSourceGroup>(page)->setSource(FontSource(source));
        testing::part<FontSourceGroup>(page)->cbsubfolders->setChecked(subfolders);
        // The sample is drawn from the very file the expected first row names, so that row should
        // score 100.00.
        run.chooseSample(sampleDrawnFrom(drawnFrom.toStdString(), U'R'), U'R');
        run.find();

        const MatchListModel& rows = run.rows();
        QVERIFY(rows.rowCount() >= 2);
        // An empty expected path marks the System row.
        if (expectedPath.isEmpty()) {
            // An installed face: its row names the file it is drawn from.
            QCOMPARE(rows.rows().front().faceName, face.toStdString());
            QVERIFY(rows.rows().front().installed);
            // The family read back from the row's file equals the face, so the installed row
            // really points at the file that face comes from.
            QCOMPARE(FontRegistry().familyNameOfFile(rows.rows().front().path), face.toStdString());
        } else {
            QCOMPARE(rows.rows().front().path, fontFile(expectedPath.toUtf8().constData()));
        }
        // A perfect match shows with two decimals, as "100.00".
        QCOMPARE(rows.percentageText(0), std::string("100.00"));
        const std::vector<double> percentages = percentagesOf(rows);
        // Ascending when read from the back means the list runs from best to worst when read from
        // the front.
        QVERIFY(std::is_sorted(percentages.rbegin(), percentages.rend()));
        QVERIFY(percentages.back() >= 50);
        // Step 6 put the page back for the next run.
        QCOMPARE(testing::part<SearchSettingsPanel>(page)->lbcount->text(),
                 QString::number(rows.rowCount()));
        // The start button reads "Find" again and the workspace no longer reports a run, so a new
        // search can start at once.
        QCOMPARE(testing::part<SearchSettingsPanel>(page)->btnstartstop->text(), QString("Find"));
        QVERIFY(!run.form().workspace().matchRunning());
        // The progress gauge is hidden once the run has ended.
        QVERIFY(!run.form().Gauge1->isVisible());
        QVERIFY(testing::part<FontSourceGroup>(page)->isEnabled());
        QVERIFY(run.form().Wizard->BackButton->isEnabled());
        // Panel 1 of the status bar shows the run's elapsed time in the kElapsed form.
        QVERIFY(kElapsed.match(run.form().StatusBar1->panelText(1)).hasMatch());
    }

    // Without "Include subfolders" the font of a subfolder is not searched: the drawn face is
    // not listed, only its likenesses in the folder itself.
    void subfoldersAreSearchedOnlyWhenAsked() {
        // The C059 sample lies only in the "more" subfolder, and the subfolders box starts
        // unchecked.
        RunPageProgram run;
        RunPage& page = run.page();
        testing::part<SearchSettingsPanel>(page)->sepercentage->setValue(50);
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Folders);
        run.chooseSample(sampleDrawnFrom(kInstalledC059, U'R'), U'R');
        run.find();
        // At least one likeness at threshold 50 is still found. Each row's folder must then be the
        // fonts folder itself and never "more".
        QVERIFY(run.rows().rowCount() >= 1);
        for (const MatchRow& row : run.rows().rows())
            QCOMPARE(fs::path(row.path).parent_path(), folders->fonts());
    }

    // The database holds five records, one of them for the missing gone.ttf.
    void databaseRunSkipsMissingFilesAndAppliesTheFilter() {
        RunPageProgram run;
        RunPage& page = run.page();
        fillDatabase(run.form());
        testing::part<SearchSettingsPanel>(page)->sepercentage->setValue(50);
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Database);
        // Waited for because the count arrives later. It counts all five records, the missing file
        // included.
        QTRY_COMPARE(testing::part<FontSourceGroup>(page)->lbfonts->text(), QString("Fonts: 5"));
        run.chooseSample(serifR, U'R');
        run.find();
        // The missing file gives no row and stops nothing: the run still lists the Liberation copy
        // first and goes on to other records.
        QVERIFY(run.rows().rowCount() >= 2);
        QCOMPARE(run.rows().rows().front().path, fontFile("LiberationSerif-Regular.ttf"));
        for (const MatchRow& found : run.rows().rows()) // the record of a missing file is skipped
            QVERIFY(found.path != fontFile("gone.ttf"));

        // A filter with the "cbroman" box unchecked. All five records were written as "Roman", and
        // the test expects no row to pass it, with the balloon explaining why the list is empty.
        FontFilter filter;
        filter.setChecked(*FontFilter::boxIndex("cbroman"), false);
        run.form().workspace().setDatabaseFilter(filter);
        run.find();
        QCOMPARE(run.rows().rowCount(), 0);
        QCOMPARE(run.form().BalloonHint1->text(), QString("Database filter is activated!"));
        QVERIFY(run.form().BalloonHint1->isVisible());
    }

    // The first F3 starts a run. A second F3, pressed while the first row arrives, stops it, and
    // the rows listed so far stay.
    void f3TwiceStopsTheRunAndKeepsItsRows() {
        RunPageProgram run;
        TImageForm& form = run.form();
        RunPage& page = run.page();
        testing::part<SearchSettingsPanel>(page)->sepercentage->setValue(50);
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Folders);
        run.chooseSample(serifR, U'R');
        int rowsAtStop = -1;
        QString elapsedAtStop;
        // The row count and elapsed time are read right after the stop, inside the handler, so
        // they can be compared with the state once the run has ended.
        onFirstRow(run.rows(), [&] {
            QTest::keyClick(&form, Qt::Key_F3);
            rowsAtStop = run.rows().rowCount();
            elapsedAtStop = form.StatusBar1->panelText(1);
            // The stop is done at once; the run ends before its next candidate.
            QCOMPARE(testing::part<SearchSettingsPanel>(page)->btnstartstop->text(),
                     QString("Find"));
            QVERIFY(!form.workspace().matchRunning());
        });
        // Starts the run. waitForRunEnd keeps events flowing, so the rows arrive and the handler
        // above fires during the run.
        QTest::keyClick(&form, Qt::Key_F3);
        run.waitForRunEnd();

        // The handler fired, so at least its first row was listed.
        QVERIFY(rowsAtStop >= 1);
        QCOMPARE(run.rows().rowCount(), rowsAtStop); // no row is listed after the stop
        // Fewer rows than the folder has font files shows the run did not go through the whole
        // folder.
        QVERIFY(rowsAtStop < folders->fontFileCount());
        // The stop came within the first ten seconds.
        QVERIFY(elapsedAtStop.startsWith("00:00:0"));
        QVERIFY(kElapsed.match(form.StatusBar1->panelText(1)).hasMatch());
        QVERIFY(testing::part<FontSourceGroup>(page)->isEnabled());
        QVERIFY(form.Wizard->BackButton->isEnabled());
        // The count label was updated for the stopped run as well.
        QCOMPARE(testing::part<SearchSettingsPanel>(page)->lbcount->text(),
                 QString::number(rowsAtStop));

        // The next F3 is a new run over the whole folder.
        QTest::keyClick(&form, Qt::Key_F3);
        run.waitForRunEnd();
        // A full run over the folder lists more rows than the stopped one did.
        QVERIFY(run.rows().rowCount() > rowsAtStop);
    }

    // Refinement is on by default; the sample 'g' is drawn in DejaVu Sans Condensed, whose file is
    // among the copies.
    void refinedSearchListsTheDrawnFaceFirstInItsOwnOrder() {
        RunPageProgram run;
        RunPage& page = run.page();
        QVERIFY(testing::part<SearchSettingsPanel>(page)->cbrefine->isChecked()); // on by default
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Folders);
        // Cleaned as "Auto clean" leaves a picture: cut at mid grey.
        run.chooseSample(AutoClean(sampleDrawnIn("DejaVu Sans Condensed", U'g')), U'g');
        run.find();

        const MatchListModel& rows = run.rows();
        QVERIFY(rows.rowCount() >= 2);
        QCOMPARE(rows.rows().front().path, fontFile("DejaVuSansCondensed.ttf"));
        // Both measures are shown; the list follows the refined one, best first.
        QCOMPARE(rows.columnCount(), 4);
        QCOMPARE(rows.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("Refined (%)"));
        QVERIFY(!rows.data(rows.index(0, 3), Qt::DisplayRole).toString().isEmpty());
        // A negative refinedScore marks a row that was not re-scored, so only re-scored rows are
        // collected here.
        std::vector<double> refined;
        for (const MatchRow& row : rows.rows())
            if (row.refinedScore >= 0)
                refined.push_back(row.refinedScore);
        QVERIFY(refined.size() >= 2);
        // The re-scored rows come best first by their refined score.
        QVERIFY(std::is_sorted(refined.rbegin(), refined.rend()));
        // Rows that were not re-scored keep to the threshold.
        for (const MatchRow& row : rows.rows())
            QVERIFY(row.refinedScore >= 0 ||
                    row.percentage >=
                        testing::part<SearchSettingsPanel>(page)->sepercentage->value());

        // Unchecking the box is stored in the workspace settings at once, without waiting for a
        // run.
        testing::part<SearchSettingsPanel>(page)->cbrefine->setChecked(false);
        QVERIFY(!run.form().workspace().storedSettings().cbrefine);
    }

    // Each row gives a copied Liberation file and the character drawn with it.
    void refinedSearchFindsTheFontTheWidthTestRejects_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QChar>("character");
        QTest::newRow("serif a") << "LiberationSerif-Regular.ttf" << QChar('a');
        QTest::newRow("sans g") << "LiberationSans-Regular.ttf" << QChar('g');
    }
    void refinedSearchFindsTheFontTheWidthTestRejects() {
        // Drawn at 18 points, a pixel or two off the width its own font has at the sample's
        // height: the pixel count gives that font 0 %, and only a run that keeps every
        // candidate lets the refined stage find it.
        QFETCH(QString, file);
        QFETCH(QChar, character);
        RunPageProgram run;
        RunPage& page = run.page();
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Folders);
        // The sample is drawn from the copy in the fonts folder, the same file the run's first row
        // must name.
        const std::string path = fontFile(file.toUtf8().constData());
        // Drawn with grey edges and cleaned as "Auto clean" does, then cut to its ink.
        FontRegistry registry;
        registry.add(path);
        // An 80 by 80 canvas with the character drawn at (20, 20), using the face's own family
        // name read back from the file.
        Bitmap picture(80, 80);
        TextRenderer(registry).draw(
            picture.view(), 20, 20,
            LogicalFont{registry.familyNameOfFile(path), pixelHeightForPoints(18), false, false},
            std::u32string(1, character.unicode()));
        Bitmap sample;
        // AutoClean cuts the grey edges, and CropCharacter trims the picture to the ink's bounds
        // into sample.
        CropCharacter(AutoClean(picture), sample);
        run.chooseSample(sample, character.unicode());
        run.find();
        const MatchListModel& rows = run.rows();
        QVERIFY(rows.rowCount() >= 1);
        QCOMPARE(rows.rows().front().path, path);
        // The first row's pixel-count percentage shows "0.00": it is first only because the
        // refined stage ranked it first.
        QCOMPARE(rows.percentageText(0), std::string("0.00"));
    }

    // The threshold is raised either after the run or while the run is still listing rows.
    void raisingTheThresholdPrunesRows_data() {
        QTest::addColumn<bool>("duringRun");
        QTest::newRow("after the run") << false;
        QTest::newRow("during the run") << true;
    }
    void raisingTheThresholdPrunesRows() {
        QFETCH(bool, duringRun);
        RunPageProgram run;
        RunPage& page = run.page();
        // This one spin box is both the run's threshold and the value whose stored setting is
        // checked below.
        QSpinBox& threshold = *testing::part<SearchSettingsPanel>(page)->sepercentage;
        testing::part<SearchSettingsPanel>(page)->cbrefine->setChecked(false);
        threshold.setValue(50);
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Folders);
        run.chooseSample(serifR, U'R');
        // 90 lies between the worst and best percentages the run finds at 50, so raising to it
        // drops some rows and keeps others.
        const int raised = 90;
        if (duringRun)
            onFirstRow(run.rows(), [&] { threshold.setValue(raised); });
        run.find();
        const std::vector<double> found = percentagesOf(run.rows());
        if (!duringRun) {
            // The list is best first, so back() is the worst row and front() the best. The raise
            // must have rows both to drop and to keep.
            QVERIFY(found.back() < raised && found.front() >= raised);
            threshold.setValue(raised);
        }
        const std::vector<double> kept = percentagesOf(run.rows());
        QVERIFY(!kept.empty());
        QVERIFY(std::all_of(kept.begin(), kept.end(), [&](double p) { return p >= raised; }));
        // After the run, the raise keeps exactly the rows found at or above 90 and drops all the
        // others.
        if (!duringRun)
            QCOMPARE(kept.size(),
                     std::size_t(std::count_if(found.begin(), found.end(),
                                               [&](double p) { return p >= raised; })));
        QCOMPARE(testing::part<SearchSettingsPanel>(page)->lbcount->text(),
                 QString::number(kept.size()));
        // The raised threshold is also stored in the workspace settings.
        QCOMPARE(run.form().workspace().storedSettings().sepercentage, raised);

        // Pruned rows are gone from the model, so a lower threshold cannot show them again until a
        // new run.
        threshold.setValue(50); // lowering brings nothing back
        QCOMPARE(run.rows().rowCount(), int(kept.size()));
    }

    // Four rows whose names differ only in case and whose paths include an upper-case file name,
    // so the expected orders show case-sensitive sorting.
    void headerClicksSortTheRows() {
        RunPageProgram run;
        MatchListModel& rows = run.rows();
        MatchListView& view = *testing::part<SampleTextGroup>(run.page())->ListView;
        for (const MatchRow& r :
             {row("alpha", "87.50", "/f/b.ttf"), row("Zeta", "91.25", "/f/c.ttf"),
              row("Beta", "60.00", "/f/a.ttf"), row("beta", "99.00", "/f/D.ttf")})
            rows.append(r);
        // Clicks 10 px into the column's header section, halfway down. Each sort must leave the
        // first row selected.
        const auto click = [&](MatchColumn column) {
            QHeaderView& header = *view.header();
            const int x = header.sectionViewportPosition(int(column)) + 10;
            QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                              QPoint(x, header.height() / 2));
            QCOMPARE(view.selectedRow(), std::optional<int>(0));
        };
        using V = std::vector<std::string>;
        // The first click on Match sorts best first; the second click reverses it.
        click(MatchColumn::Match);
        QCOMPARE(columnOf(rows, MatchColumn::Match), (V{"99.00", "91.25", "87.50", "60.00"}));
        click(MatchColumn::Match);
        QCOMPARE(columnOf(rows, MatchColumn::Match), (V{"60.00", "87.50", "91.25", "99.00"}));
        // Names sort by character code, so upper case comes before lower case: "Beta" and "Zeta"
        // precede "alpha" and "beta". A second click gives the exact reverse.
        click(MatchColumn::FontName);
        QCOMPARE(columnOf(rows, MatchColumn::FontName), (V{"Beta", "Zeta", "alpha", "beta"}));
        click(MatchColumn::FontName);
        QCOMPARE(columnOf(rows, MatchColumn::FontName), (V{"beta", "alpha", "Zeta", "Beta"}));
        // "/f/D.ttf" comes first because 'D' sorts before the lower-case letters.
        click(MatchColumn::FilePath);
        QCOMPARE(columnOf(rows, MatchColumn::FilePath),
                 (V{"/f/D.ttf", "/f/a.ttf", "/f/b.ttf", "/f/c.ttf"}));
        click(MatchColumn::Match); // the numeric order keeps alternating
        // The last Match click was ascending, so this one gives descending again, even though
        // other columns were sorted in between.
        QCOMPARE(columnOf(rows, MatchColumn::Match), (V{"99.00", "91.25", "87.50", "60.00"}));
    }

    // A row is red and bold when its shown percentage reaches the wanted one. 89.996 shows as
    // "90.00" and so counts as 90, while 89.99 falls short of 90 but clears 85.
    void percentagesFromTheWantedOneAreRedAndBold_data() {
        QTest::addColumn<int>("wanted");
        QTest::addColumn<double>("percentage");
        QTest::addColumn<bool>("red");
        QTest::newRow("90.00 at 90") << 90 << 90.0 << true;
        QTest::newRow("89.99 at 90") << 90 << 89.99 << false;
        QTest::newRow("100.00 at 90") << 90 << 100.0 << true;
        QTest::newRow("89.99 at 85") << 85 << 89.99 << true;
        QTest::newRow("89.996 reads 90.00 at 90") << 90 << 89.996 << true;
    }
    void percentagesFromTheWantedOneAreRedAndBold() {
        QFETCH(int, wanted);
        QFETCH(double, percentage);
        QFETCH(bool, red);
        RunPageProgram run;
        // The wanted percentage is set through the settings dialog's spin box.
        run.form().settingsDialog()->sepercentage->setValue(wanted);
        MatchListModel& rows = run.rows();
        rows.append(MatchRow{"Face", percentage, "/f/face.ttf"});
        MatchListView& view = *testing::part<SampleTextGroup>(run.page())->ListView;
        // With no selection, highlight colours cannot cover or change the cell's text colour in
        // the grab.
        view.clearSelection();

        const QModelIndex cell = rows.index(0, int(MatchColumn::Match));
        // The cell's font is bold exactly when the drawn text is red.
        QCOMPARE(cell.data(Qt::FontRole).value<QFont>().bold(), red);
        const QImage drawn = view.viewport()->grab().toImage();
        // Red text shows as pure red pixels inside the Match cell of the grabbed viewport.
        QCOMPARE(imageHolds(drawn, qRgb(255, 0, 0), view.visualRect(cell)), red);
        // The other cells never turn red.
        QVERIFY(!imageHolds(drawn, qRgb(255, 0, 0), view.visualRect(rows.index(0, 0))));
    }

    void deleteRemovesTheSelectedRows() {
        RunPageProgram run;
        MatchListModel& rows = run.rows();
        for (const char* face : {"A", "B", "C", "D"})
            rows.append(row(face, "80.00", "/f/x.ttf"));
        MatchListView& view = *testing::part<SampleTextGroup>(run.page())->ListView;
        // A click on row 1, then a Ctrl-click on row 3, selects B and D together; Delete removes
        // both and updates the count label.
        clickRow(view, 1);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view.visualRect(rows.index(3, 0)).center());
        QTest::keyClick(&view, Qt::Key_Delete);
        QCOMPARE(columnOf(rows, MatchColumn::FontName), (std::vector<std::string>{"A", "C"}));
        QCOMPARE(testing::part<SearchSettingsPanel>(run.page())->lbcount->text(), QString("2"));
        // Ctrl+A selects the two remaining rows.
        QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(view.selectedRows(), (std::vector<int>{0, 1}));
        // A marker on the clipboard shows that Ctrl+C puts no text there.
        QGuiApplication::clipboard()->setText("untouched");
        // Ctrl+C copies the selected fonts' files: it asks for a folder (cancelled here).
        QStringList asked;
        // The folder chooser is replaced, so no real dialog opens. Its empty answer acts as a
        // cancel, and its title is recorded.
        testing::part<FontFileActions>(*run.form().previewPage())->chooseFolder =
            [&](const QString& title, const QString&) {
                asked.append(title);
                return QString();
            };
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(asked, QStringList{"Select folder to copy selected fonts"});
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("untouched"));
        // The cancelled copy leaves the rows in place.
        QCOMPARE(rows.rowCount(), 2);
    }

    // The serif searched is also in a subfolder (a hard link) and copied: one row, its first
    // path shown with how many more it has and all of them in its hint and in the saved list,
    // and one file of it copied.
    void aFaceAtSeveralPathsIsOneRow() {
        // One serif file reached three ways: its own path, a hard link in "again" and a byte copy.
        // With subfolders searched, all three are taken as one face.
        const fs::path serif = folders->fonts() / "LiberationSerif-Regular.ttf";
        fs::create_directories(folders->fonts() / "again");
        fs::create_hard_link(serif, folders->fonts() / "again" / "LiberationSerif-Regular.ttf");
        fs::copy_file(serif, folders->fonts() / "serif-copy.ttf");
        // The order expected in the display text, the hint and the saved list: the original, then
        // the hard link, then the copy.
        const QStringList paths{
            QString::fromStdString(serif.string()),
            QString::fromStdString(
                (folders->fonts() / "again" / "LiberationSerif-Regular.ttf").string()),
            QString::fromStdString((folders->fonts() / "serif-copy.ttf").string())};
        RunPageProgram run;
        RunPage& page = run.page();
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Folders);
        testing::part<FontSourceGroup>(page)->cbsubfolders->setChecked(true);
        run.chooseSample(serifR, U'R');
        run.find();

        const MatchListModel& rows = run.rows();
        int serifRows = 0;
        for (const MatchRow& row : rows.rows())
            serifRows += row.faceName == "Liberation Serif";
        // The three paths give a single "Liberation Serif" row, and it comes first.
        QCOMPARE(serifRows, 1);
        QCOMPARE(rows.rows().front().faceName, std::string("Liberation Serif"));
        const QModelIndex path = rows.index(0, int(MatchColumn::FilePath));
        // The cell shows the first path with the count of the other two.
        QCOMPARE(path.data().toString(), paths.front() + " (+2 more)");
        // The hint lists all three paths, one per line. A row with a single path has no hint at
        // all.
        QCOMPARE(path.data(Qt::ToolTipRole).toString(), paths.join('\n'));
        QVERIFY(rows.index(1, int(MatchColumn::FilePath)).data(Qt::ToolTipRole).isNull());

        FontFileActions& files = *testing::part<FontFileActions>(*run.form().previewPage());
        const TempFolder saved;
        // The save hooks are replaced: the list goes to a file in a temporary folder, and opening
        // it afterwards does nothing.
        files.chooseSaveFile = [&](const QString&, const QString&) {
            return QString::fromStdString(saved.file("list.txt"));
        };
        files.openSavedList = [](const QString&) {};
        files.lbsavetofileClick();
        // The saved list uses CRLF line ends, and the test expects the first row on the fourth
        // line.
        const QStringList lines =
            QString::fromStdString(testing::readFile(saved / "list.txt")).split("\r\n");
        // The line is tab-separated: face, percentage and first path at the start, and the other
        // two paths at the end.
        QVERIFY2(lines[3].startsWith("Liberation Serif\t100.00\t" + paths[0] + "\t"),
                 qPrintable(lines[3]));
        QVERIFY2(lines[3].endsWith("\t" + paths[1] + "\t" + paths[2]), qPrintable(lines[3]));

        const TempFolder copied;
        files.chooseFolder = [&](const QString&, const QString&) {
            return QString::fromStdString(copied.path().string());
        };
        // The copy finishes later, so its end signal is awaited for up to 10 s.
        QSignalSpy copyEnded(&files, &FontFileActions::copyFinished);
        // Copying row 0 yields one file, even though the row has three paths.
        files.copyMatchFonts({0});
        QVERIFY(copyEnded.wait(10000));
        QCOMPARE(testing::namesIn(copied.path()),
                 std::vector<std::string>{"LiberationSerif-Regular.ttf"});
    }

    void clickingThreeFileRowsLeavesOneFontLoaded() {
        RunPageProgram run;
        TImageForm& form = run.form();
        RunPage& page = run.page();
        testing::part<SearchSettingsPanel>(page)->sepercentage->setValue(50);
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Folders);
        run.chooseSample(serifR, U'R');
        run.find();
        // At threshold 50 the run lists at least three rows to click.
        QVERIFY(run.rows().rowCount() >= 3);

        MatchListView& view = *testing::part<SampleTextGroup>(page)->ListView;
        std::vector<std::string> specs;
        for (int i = 0; i < 3; ++i) {
            clickRow(view, i);
            const MatchRow& chosen = run.rows().rows()[std::size_t(i)];
            // After each click, the preview fonts hold only the latest row's font, and the face,
            // caption and preview follow that row.
            specs.push_back(fontResourceSpec(chosen.path));
            QCOMPARE(form.workspace().previewFonts(),
                     QStringList{QString::fromStdString(specs.back())});
            QCOMPARE(form.workspace().sampleFaceName().toStdString(), chosen.faceName);
            QCOMPARE(testing::part<SampleTextGroup>(page)->title(),
                     QString::fromStdString("Font: " + chosen.faceName + "  Size:40"));
            QCOMPARE(testing::part<SampleTextGroup>(page)->PaintBox2->look().faceName,
                     form.workspace().sampleFaceName());
        }
        // After three clicks, only the last clicked font is still loaded: the first two have no
        // description in the preview registry, and the third has one.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(page.previewRegistry().resourceDescription(specs[std::size_t(i)]).empty(),
                     i < 2);

        // The actions follow the selection only once the window is idle.
        idle();
        QVERIFY(form.actions().acviewfont->isEnabled());
        QCOMPARE(testing::part<SampleTextGroup>(page)->btnviewfont->text(), QString("Font viewer"));

        // The size slider names the size in the caption.
        testing::part<SampleTextGroup>(page)->tracksample->setValue(72);
        QVERIFY(testing::part<SampleTextGroup>(page)->title().endsWith("  Size:72"));
    }

    // Two named instances of one variable file. Clicking a row previews the instance its face name
    // gives, not just the file.
    void aNamedInstanceRowPreviewsThatInstance() {
        RunPageProgram run;
        RunPage& page = run.page();
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Folders);
        // GLYPHSCOPE_FONT_FIXTURES is the build's folder of test font files.
        const std::string variable = std::string(GLYPHSCOPE_FONT_FIXTURES) + "/variable.ttf";
        run.rows().append(row("GS Vary Black", "95.00", variable));
        run.rows().append(row("GS Vary Regular", "90.00", variable));
        MatchListView& view = *testing::part<SampleTextGroup>(page)->ListView;
        clickRow(view, 0);
        QCOMPARE(run.form().workspace().sampleFaceName(), QString("GS Vary Black"));
        clickRow(view, 1);
        QCOMPARE(run.form().workspace().sampleFaceName(), QString("GS Vary Regular"));
    }

    // An installed row clicked under the System source sets the face name only: no font is loaded
    // for preview, and the caption stays "Sample".
    void systemRowsOnlyChangeTheFace() {
        RunPageProgram run;
        TImageForm& form = run.form();
        RunPage& page = run.page();
        testing::part<FontSourceGroup>(page)->setSource(FontSource::System);
        MatchRow installed =
            row("Liberation Mono", "95.00", fontFile("LiberationMono-Regular.ttf"));
        installed.installed = true;
        run.rows().append(installed);
        clickRow(*testing::part<SampleTextGroup>(page)->ListView, 0);
        QCOMPARE(form.workspace().sampleFaceName(), QString("Liberation Mono"));
        QVERIFY(form.workspace().previewFonts().isEmpty());
        QCOMPARE(testing::part<SampleTextGroup>(page)->title(), QString("Sample"));
        idle();
        QVERIFY(form.actions().acviewfont->isEnabled()); // installed faces are files too
    }

    // Counts the preview's paint events to show that typing schedules a repaint.
    void thePreviewRepaintsOnTyping() {
        RunPageProgram run;
        RunPage& page = run.page();
        SamplePreview& preview = *testing::part<SampleTextGroup>(page)->PaintBox2;
        QLineEdit& text = *testing::part<SampleTextGroup>(page)->edsample;
        int paints = 0;
        struct PaintCounter : QObject {
            int& count;
            explicit PaintCounter(int& c) : count(c) {}
            bool eventFilter(QObject*, QEvent* event) override {
                // The filter only counts: it returns false, so the preview still handles every
                // event itself.
                count += event->type() == QEvent::Paint;
                return false;
            }
        } counter(paints);
        preview.installEventFilter(&counter);

        text.clear();
        // With no text, the preview is plain white.
        QVERIFY(onlyColour(preview.grab().toImage(), qRgb(255, 255, 255)));
        text.setFocus();
        const int before = paints;
        QTest::keyClicks(&text, "Hg");
        QCOMPARE(preview.look().text, QString("Hg"));
        // Awaited because a repaint is scheduled, not done during the key event itself.
        QTRY_VERIFY(paints > before);
        const QImage typed = preview.grab().toImage();
        QVERIFY(imageHolds(typed, qRgb(0, 0, 0), typed.rect()));
        QTest::keyClicks(&text, "W");
        // Another letter changes the drawn image.
        QVERIFY(preview.grab().toImage() != typed);
    }

    // The largest size in the smallest window: the letters, not the room above them, show.
    void thePreviewShowsTextInASmallWindow() {
        RunPageProgram run;
        RunPage& page = run.page();
        // The smallest window the layout allows, with the size slider at its maximum.
        run.form().resize(run.form().minimumSizeHint());
        testing::part<SampleTextGroup>(page)->edsample->setText("Hg");
        testing::part<SampleTextGroup>(page)->tracksample->setValue(
            testing::part<SampleTextGroup>(page)->tracksample->maximum());
        // idle lets the layout settle and the preview repaint before it is grabbed.
        idle();
        const QImage shown = testing::part<SampleTextGroup>(page)->PaintBox2->grab().toImage();
        QVERIFY2(imageHolds(shown, qRgb(0, 0, 0), shown.rect()), "the preview is blank");
    }

    void picturePicksThePreviewColours() {
        RunPageProgram run;
        TImageForm& form = run.form();
        RunPage& page = run.page();
        // A 40 by 20 picture: blue in the left half (x below 20) and red in the right half.
        Bitmap picture(40, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                picture.setPixel(x, y, x < 20 ? rgb(0, 0, 255) : rgb(255, 0, 0));
        form.workspace().loadImage(picture, "", true);
        CompareImagePanel& compare = *testing::part<CompareImagePanel>(page);
        // At 200 % the picture shows at twice its size, 80 by 40, and the label says "200%".
        compare.TrackBar1->setValue(200);
        QCOMPARE(compare.imgcompare->size(), QSize(80, 40));
        QCOMPARE(compare.PercentItem->text(), QString("200%"));

        // The pick timer is started, so the magnifier follows the cursor.
        testing::part<QTimer>(page, "PickTmr")->start();
        // At 200 % a point on the screen maps to half its coordinates in the picture. (10, 10)
        // reads picture pixel (5, 5), blue, and (70, 30) reads (35, 15), red. A left click takes
        // the text colour and a right click the background colour.
        const auto pickAt = [&](QPoint point, Qt::MouseButton button) {
            QCursor::setPos(compare.imgcompare->mapToGlobal(point));
            QTRY_COMPARE(compare.MagPnl->colour(), compare.picture().pixelColor(point / 2));
            QTest::mouseClick(compare.imgcompare, button, {}, point);
        };
        pickAt(QPoint(10, 10), Qt::LeftButton);
        QCOMPARE(form.workspace().sampleTextColour(), QColor(0, 0, 255));
        pickAt(QPoint(70, 30), Qt::RightButton);
        QCOMPARE(form.workspace().sampleBackColour(), QColor(255, 0, 0));
        const QImage preview = testing::part<SampleTextGroup>(page)->PaintBox2->grab().toImage();
        QVERIFY(imageHolds(preview, qRgb(0, 0, 255), preview.rect()));
        // The bottom-left corner of the preview shows the red background.
        QCOMPARE(preview.pixel(0, preview.height() - 1), qRgb(255, 0, 0));

        form.workspace().loadImage(picture, "", true); // a new picture comes at 100 %
        // The new picture resets both the slider and the size, back to 40 by 20.
        QCOMPARE(compare.TrackBar1->value(), 100);
        QCOMPARE(compare.imgcompare->size(), QSize(40, 20));
    }

    // The command line rebuilds the database while the window runs: the window counts and
    // searches the new one, not the file it opened at start.
    void aDatabaseRebuiltElsewhereIsSeen() {
        // The window counts the five records written by fillDatabase before the rebuild.
        RunPageProgram run;
        fillDatabase(run.form());
        FontSourceGroup& sources = *testing::part<FontSourceGroup>(run.page());
        sources.setSource(FontSource::Database);
        QTRY_COMPARE(sources.lbfonts->text(), QString("Fonts: 5"));
        {
            // Inside this scope, the database file is replaced by one holding a single DejaVu Sans
            // record; commit puts it in place.
            DatabaseReplacement rebuilt(paths::databaseFile());
            rebuilt.database().WriteNewCompRec(
                {"DejaVu Sans", "Swiss", "Regular", fontFile("DejaVuSans.ttf"), "3", "400"});
            rebuilt.commit();
        }
        // Switching to Folders and back to Database makes the group count the database again.
        sources.setSource(FontSource::Folders);
        sources.setSource(FontSource::Database);
        QTRY_COMPARE(sources.lbfonts->text(), QString("Fonts: 1"));
        testing::part<SearchSettingsPanel>(run.page())->sepercentage->setValue(50);
        run.chooseSample(sampleDrawnFrom(folders->fonts() / "DejaVuSans.ttf", U'R'), U'R');
        run.find();
        // Only the single record of the rebuilt database is searched, so it is the only row.
        QCOMPARE(run.rows().rowCount(), 1);
        QCOMPARE(run.rows().rows().front().path, fontFile("DejaVuSans.ttf"));
    }

    void sourceChoiceCountsFontsAndClearsTheList() {
        RunPageProgram run;
        RunPage& page = run.page();
        FontSourceGroup& sources = *testing::part<FontSourceGroup>(page);
        // A row added before any source change; the change later empties the list.
        run.rows().append(row("A", "80.00", "/f/a.ttf"));

        // The subfolders box is disabled until "Folders" is chosen, and it starts unchecked.
        QVERIFY(!sources.cbsubfolders->isEnabled()); // a choice of "Folders" only
        sources.setSource(FontSource::Folders);
        QVERIFY(sources.cbsubfolders->isEnabled());
        QVERIFY(!sources.cbsubfolders->isChecked());
        QTRY_COMPARE(sources.lbfonts->text(), QString("Fonts: %1").arg(folders->fontFileCount()));
        sources.cbsubfolders->setChecked(true);
        QTRY_COMPARE(sources.lbfonts->text(),
                     QString("Fonts: %1").arg(folders->fontFileCount(true)));
        QVERIFY(folders->fontFileCount(true) > folders->fontFileCount());
        // A tree is counted off the interface thread, and a count no longer wanted is not shown.
        sources.cbsubfolders->setChecked(false);
        sources.cbsubfolders->setChecked(true);
        // Right after the box is checked, the count is still pending and shows "…".
        QCOMPARE(sources.lbfonts->text(), QString("Fonts: …"));
        sources.cbsubfolders->setChecked(false);
        QTRY_COMPARE(sources.lbfonts->text(), QString("Fonts: %1").arg(folders->fontFileCount()));
        // Waits past the moment the abandoned subfolder count would arrive, then checks that it
        // never replaced the current count.
        QTest::qWait(100);
        QCOMPARE(sources.lbfonts->text(), QString("Fonts: %1").arg(folders->fontFileCount()));
        QCOMPARE(run.rows().rowCount(), 0);
        // The preview link is enabled for a folder source.
        QVERIFY(testing::part<RunTaskLinks>(page)->xppreview->isEnabled());
        QCOMPARE(sources.cbfolders->toolTip(),
                 QString::fromStdString(folders->fonts().string()) +
                     " is current folder. Press browse button for new folder.");

        // Checking the bold style clears "symbols"; after bold is cleared again, symbols is
        // checked once more.
        testing::part<SearchSettingsPanel>(page)->cbsymbols->click();
        QVERIFY(testing::part<SearchSettingsPanel>(page)->cbsymbols->isChecked());
        testing::part<SearchSettingsPanel>(page)
            ->chrbold->click(); // symbol fonts are searched in plain style only
        QVERIFY(!testing::part<SearchSettingsPanel>(page)->cbsymbols->isChecked());
        testing::part<SearchSettingsPanel>(page)->chrbold->click();
        testing::part<SearchSettingsPanel>(page)->cbsymbols->click();
        // Choosing the System source clears symbols, keeps the box from being checked again and
        // disables the preview link.
        sources.setSource(FontSource::System);
        QVERIFY(!testing::part<SearchSettingsPanel>(page)->cbsymbols->isChecked());
        QVERIFY(!testing::part<RunTaskLinks>(page)->xppreview->isEnabled());
        testing::part<SearchSettingsPanel>(page)->cbsymbols->click();
        QVERIFY(!testing::part<SearchSettingsPanel>(page)->cbsymbols->isChecked());

        {
            // The empty database prompts; "No" leaves the source on Database with a count of 0.
            MessageBoxAnswerer no(QMessageBox::No);
            sources.setSource(FontSource::Database);
            QCOMPARE(no.text(),
                     QString("Font database is empty. Would you like to create database now?"));
        }
        QTRY_COMPARE(sources.lbfonts->text(), QString("Fonts: 0"));
        sources.setSource(FontSource::System);
        {
            // "Yes" opens the dialog named "Databaseform", which DialogCloser rejects; exactly one
            // message box was answered.
            MessageBoxAnswerer yes(QMessageBox::Yes);
            DialogCloser wizard;
            sources.setSource(FontSource::Database);
            QCOMPARE(yes.count(), 1);
            QCOMPARE(wizard.closed(), QString("Databaseform"));
        }
    }

    void anEmptyFolderSaysSo() {
        RunPageProgram run;
        RunPage& page = run.page();
        // A folder holding only a raster .fon file, which the count leaves out, giving "Fonts: 0".
        const fs::path empty = folders->root() / "rasters";
        fs::create_directories(empty);
        fs::copy_file("/usr/share/wine/fonts/sserife.fon", empty / "sserife.fon");
        page.setSearchFolder(QString::fromStdString(empty.string()));
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Folders);
        QTRY_COMPARE(testing::part<FontSourceGroup>(page)->lbfonts->text(), QString("Fonts: 0"));
        run.chooseSample(serifR, U'R');
        // The message box is answered with Ok, and its text is checked word for word; the run
        // lists nothing.
        MessageBoxAnswerer ok(QMessageBox::Ok);
        run.find();
        QCOMPARE(ok.text(), QString::fromStdString("There is no font files in " + empty.string() +
                                                   " folder!"));
        QCOMPARE(run.rows().rowCount(), 0);
    }

    void codepointFieldsAcceptWhatTheySay() {
        RunPageProgram run;
        SearchSettingsPanel& search = *testing::part<SearchSettingsPanel>(run.page());
        // Typing é into the character field sets the codepoint to 0xE9, and the field keeps the
        // character.
        QTest::sendKeyEvent(QTest::Click, search.editchar, Qt::Key_unknown, QString::fromUtf8("é"),
                            Qt::NoModifier);
        QCOMPARE(search.secodepoint->value(), 0xE9);
        QCOMPARE(search.editchar->text(), QString::fromUtf8("é"));
        search.secodepoint->setValue(0x10348); // beyond the first plane: two UTF-16 units
        QCOMPARE(search.editchar->text(), QString::fromUcs4(U"\U00010348", 1));
        search.secodepoint->setValue(0x1F600); // above the range
        QCOMPARE(search.secodepoint->value(), 100000);

        // Only digits get through: "7x-1.2" leaves "712", and "9a5" leaves 95.
        search.secodepoint->selectAll();
        QTest::keyClicks(search.secodepoint, "7x-1.2");
        QCOMPARE(search.secodepoint->text(), QString("712"));
        search.sepercentage->selectAll();
        QTest::keyClicks(search.sepercentage, "9a5");
        QCOMPARE(search.sepercentage->value(), 95);
    }

    // The first program sets the values and closes; the second, started in the same private
    // folders, must show them again.
    void runPageValuesPersistBetweenRuns() {
        const QString folder = QString::fromStdString((folders->fonts() / "more").string());
        {
            RunPageProgram run;
            SearchSettingsPanel& search = *testing::part<SearchSettingsPanel>(run.page());
            // The defaults: codepoint 65, and the fonts folder as the search folder.
            QCOMPARE(search.secodepoint->value(), 65);
            QCOMPARE(run.page().searchFolder(), QString::fromStdString(folders->fonts().string()));
            search.secodepoint->setValue(82);
            search.sespeed->setValue(5);
            search.sepercentage->setValue(70);
            run.page().setSearchFolder(folder);
            QVERIFY(!testing::part<FontSourceGroup>(run.page())->cbsubfolders->isChecked());
            testing::part<FontSourceGroup>(run.page())->cbsubfolders->setChecked(true);
            // Closing succeeds, and the changed values are read back from the same private folders
            // by the second program.
            QVERIFY(run.close());
        }
        RunPageProgram run;
        SearchSettingsPanel& search = *testing::part<SearchSettingsPanel>(run.page());
        QVERIFY(testing::part<FontSourceGroup>(run.page())->cbsubfolders->isChecked());
        QCOMPARE(search.secodepoint->value(), 82);
        // The restored codepoint 82 also fills the character field with "R".
        QCOMPARE(search.editchar->text(), QString("R"));
        QCOMPARE(search.sespeed->value(), 5);
        QCOMPARE(search.sepercentage->value(), 70);
        QCOMPARE(run.page().searchFolder(), folder);
    }

    void speedModesExplainThemselves() {
        RunPageProgram run;
        QSpinBox& speed = *testing::part<SearchSettingsPanel>(run.page())->sespeed;
        // One step up from the starting mode gives 3. Its explanation appears in the balloon, and
        // the spin box has no tooltip.
        speed.stepUp();
        QCOMPARE(speed.value(), 3);
        QCOMPARE(run.form().BalloonHint1->title(), QString("Mode 3"));
        QCOMPARE(run.form().BalloonHint1->text(), QString("30% faster mode, good accuracy"));
        QVERIFY(speed.toolTip().isEmpty());
    }
};

// Builds the application and runs each private slot, with init and cleanup around every test
// function and once per data row.
QTEST_MAIN(RunPageTest)
#include "RunPageTest.moc"
