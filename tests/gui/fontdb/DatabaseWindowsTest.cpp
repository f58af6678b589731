// The database windows built without the main window: the build wizard over temporary folder
// trees, the recovery window over a temporary marker, and the filter window's pages.

#include "engine/fontdb/BuildMarker.h"
#include "engine/fontdb/DatabaseFile.h"
#include "gui/fontdb/DatabaseErrorForm.h"
#include "gui/fontdb/DatabaseForm.h"
#include "gui/fontdb/FilterWeightPanel.h"
#include "gui/fontdb/FormFilter.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/workspace/Workspace.h"
#include "support/MessageBoxScript.h"
#include "support/PageParts.h"
#include "support/TempFolder.h"
#include "support/TempHome.h"
#include "support/TestPageHost.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <filesystem>

using namespace glyphscope;
using testing::MessageBoxScript;
namespace fs = std::filesystem;

namespace {

using Answers = std::vector<QMessageBox::StandardButton>;
// Short names for the scripted answers, so each MessageBoxScript list reads as the buttons
// pressed, one per message box, in the order the boxes appear.
constexpr auto Yes = QMessageBox::Yes;
constexpr auto No = QMessageBox::No;
constexpr auto Ok = QMessageBox::Ok;

// The fonts for the test trees are copied from this system folder, so the tests that build or add
// fonts need both DejaVu faces installed there.
const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu";
// The windows' texts are compared with these character for character, so a change to a window's
// wording has to be made here as well.
const QString kBuildQuestion = "Would you like to delete old and create new font database?";
const QString kContinueQuestion = "Database is not complete.Continue?";
const QString kBuilt = "Database created successfully!";

// A private home with an open, empty database in it.
struct DatabaseHome {
    // The database file lives in the temporary folder, so each test starts with its own CBase.DAT,
    // and the build test looks beside it for the glyph index.
    DatabaseHome() { workspace.setDatabase(std::make_unique<DatabaseFile>(folder / "CBase.DAT")); }
    // Reads the count through the workspace, so it reports on whatever database the workspace
    // holds after a build or an add.
    int records() const { return workspace.database()->recordCount(); }

    // Declaration order matters: home and folder are built before the workspace that opens a file
    // in the folder. The workspace is destroyed before either of them.
    testing::TempHome home;
    testing::TempFolder folder;
    Workspace workspace;
    // Stands in for the main window. Tests read back the page, balloons and status texts it
    // records.
    testing::TestPageHost host;
};

// A tree of two fonts in subfolders and a file that is no font.
fs::path fontTree(const testing::TempFolder& folder) {
    // Produces drive/a/DejaVuSans.ttf, drive/b/c/DejaVuSerif.ttf and drive/readme.txt. A scan must
    // therefore descend two folders and pass over the text file to find exactly the two fonts.
    const fs::path root = folder / "drive";
    fs::create_directories(root / "a");
    fs::create_directories(root / "b" / "c");
    fs::copy_file(kDejaVu / "DejaVuSans.ttf", root / "a" / "DejaVuSans.ttf");
    fs::copy_file(kDejaVu / "DejaVuSerif.ttf", root / "b" / "c" / "DejaVuSerif.ttf");
    testing::writeFile(root / "readme.txt", "not a font");
    return root;
}

} // namespace

// Each private slot is one Qt test. A slot with a matching _data slot runs once for each row that
// slot adds.
class DatabaseWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Of the three drives, the first points to a folder that is never created, the second to the
    // tree, and the third is unchecked. The record count of 2 matches the tree's two fonts.
    void buildFillsTheDatabaseFromTheCheckedDrives() {
        DatabaseHome home;
        const fs::path root = fontTree(home.folder);
        TDatabaseform form(home.workspace, home.host);
        // A drive that is not ready is passed over; an unchecked one is not scanned.
        form.FillDriveList({{"Gone (/gone)", home.folder / "gone", true},
                            {"Test (drive)", root, true},
                            {"Other (/other)", root / "a", false}});
        // Yes answers the delete-and-create question and Ok dismisses the success message. The
        // script records the text of every box in order.
        MessageBoxScript script({Yes, Ok});
        // The click returns before the build has ended, so the test waits up to 10000 ms for
        // workFinished.
        QSignalSpy ended(&form, &TDatabaseform::workFinished);

        testing::part<QPushButton>(form, "btnfinish")->click();
        QVERIFY(ended.wait(10000));

        // After the build the window is idle again: the finish button is relabelled and enabled,
        // adding fonts and the drive list are enabled, the stop button is hidden and the
        // record-count label is cleared.
        QCOMPARE(script.texts(), QStringList({kBuildQuestion, kBuilt}));
        QCOMPARE(home.records(), 2);
        // The build leaves the glyph index of its fonts beside the database, for quick searches.
        QVERIFY(fs::is_regular_file(home.folder / "CBase.DAT.glyphindex"));
        QCOMPARE(testing::part<QPushButton>(form, "btnfinish")->text(),
                 QString("Create new Database!"));
        QVERIFY(testing::part<QPushButton>(form, "btnfinish")->isEnabled());
        QVERIFY(testing::part<QPushButton>(form, "btnaddfonts")->isEnabled());
        QVERIFY(testing::part<QListWidget>(form, "Listbox")->isEnabled());
        QVERIFY(testing::part<QPushButton>(form, "btnstop")->isHidden());
        QVERIFY(testing::part<QLabel>(form, "lbRecCount")->text().isEmpty());
        QVERIFY(
            testing::part<QLabel>(form, "lbScanningDrive")->text().startsWith("Scanning drive: "));
    }

    // Answering No shows only the question. The finish button keeps its caption and workFinished
    // never fires.
    void buildAnsweredNoKeepsNothing() {
        DatabaseHome home;
        const fs::path root = fontTree(home.folder);
        TDatabaseform form(home.workspace, home.host);
        form.FillDriveList({{"Test (drive)", root, true}});
        MessageBoxScript script({No});
        QSignalSpy ended(&form, &TDatabaseform::workFinished);
        testing::part<QPushButton>(form, "btnfinish")->click();
        QCOMPARE(script.texts(), QStringList({kBuildQuestion}));
        QCOMPARE(testing::part<QPushButton>(form, "btnfinish")->text(),
                 QString(TDatabaseform::kFinishCaption));
        QCOMPARE(ended.count(), 0); // no build was started
    }

    // The folder holding the database is created, opened through the workspace, then removed.
    // Writing the new database therefore fails, and the second box carries the system's error
    // text; "No such file or directory" is the POSIX wording for a missing path.
    void buildThatCannotWriteTellsTheSystemsReason() {
        testing::TempHome home;
        testing::TempFolder folder;
        const fs::path root = fontTree(folder);
        Workspace workspace;
        fs::create_directories(folder / "data");
        workspace.setDatabase(std::make_unique<DatabaseFile>(folder / "data" / "CBase.DAT"));
        fs::remove_all(folder / "data"); // the database's folder vanished
        testing::TestPageHost host;
        TDatabaseform form(workspace, host);
        form.FillDriveList({{"Test (drive)", root, true}});
        MessageBoxScript script({Yes, Ok});
        QSignalSpy ended(&form, &TDatabaseform::workFinished);

        testing::part<QPushButton>(form, "btnfinish")->click();
        QVERIFY(ended.wait(10000));

        // Exactly two boxes appear, the error taking the place of the success message. QVERIFY2
        // prints the actual text when it lacks the system's wording.
        QCOMPARE(script.texts().size(), 2);
        QCOMPARE(script.texts().front(), kBuildQuestion);
        QVERIFY2(script.texts().back().contains("No such file or directory"),
                 qPrintable(script.texts().back()));
        // A failed build still returns the window to idle: the finish button is enabled and the
        // stop button hidden.
        QVERIFY(testing::part<QPushButton>(form, "btnfinish")->isEnabled());
        QVERIFY(testing::part<QPushButton>(form, "btnstop")->isHidden());
    }

    // In the row where goOn is false, No to the continue question ends the build without the
    // success message. In the row where it is true, Yes lets the build run on to kBuilt.
    void stopAsksOnTheInterfaceThread_data() {
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("No ends the build")
            << false << QStringList{kBuildQuestion, kContinueQuestion};
        QTest::newRow("Yes goes on")
            << true << QStringList{kBuildQuestion, kContinueQuestion, kBuilt};
    }
    void stopAsksOnTheInterfaceThread() {
        QFETCH(bool, goOn);
        QFETCH(QStringList, texts);
        DatabaseHome home;
        // The database the build replaces holds one record of its own.
        home.workspace.updateDatabase([](DatabaseFile& database) {
            database.WriteNewCompRec(
                {"Old Face", "Swiss", "Regular", "/old/OldFace.ttf", "3", "400"});
        });
        const fs::path root = fontTree(home.folder);
        TDatabaseform form(home.workspace, home.host);
        form.FillDriveList({{"Test (drive)", root, true}});
        // The switch is on as the build starts, so the question comes at its first entries.
        testing::part<QPushButton>(form, "btnstop")->setChecked(true);
        // The middle answer is for the continue question. The trailing Ok is for the success
        // message, which only the Yes row shows.
        MessageBoxScript script({Yes, goOn ? Yes : No, Ok});
        // While the question waits for its answer the build is under way: the window answers
        // and cannot be closed, so the database being written cannot lose its window.
        bool closeRefused = false;
        bool closeButtonEnabled = true;
        // The callback gets each box's text while that box is up. Only the continue question is
        // examined, recording at that moment whether close() was turned down and whether the close
        // button was enabled.
        script.whileShown([&](const QString& text) {
            if (text != kContinueQuestion)
                return;
            // QWidget::close returns false when the close event is ignored, so a false result
            // means the window refused to close.
            closeRefused = !form.close();
            closeButtonEnabled = testing::part<QPushButton>(form, "btnclose")->isEnabled();
        });
        QSignalSpy ended(&form, &TDatabaseform::workFinished);

        testing::part<QPushButton>(form, "btnfinish")->click();
        QVERIFY(ended.wait(10000));

        QCOMPARE(script.texts(), texts);
        QVERIFY(closeRefused);
        QVERIFY(!closeButtonEnabled);
        // After either answer the stop switch is unchecked again, so the next build does not start
        // by asking.
        QVERIFY(!testing::part<QPushButton>(form, "btnstop")->isChecked());
        QVERIFY(testing::part<QPushButton>(form, "btnfinish")->isEnabled());
        // A stopped build keeps the old database whole; a finished one replaces it.
        QVERIFY(home.records() >= 1);
        // Record 0 is still "Old Face" only in the No row. In the Yes row the rebuilt database
        // starts with a scanned font instead, while at least one record exists either way.
        QCOMPARE(home.workspace.database()->read(0).fontName == "Old Face", !goOn);
        if (!goOn)
            QCOMPARE(home.records(), 1);
    }

    // The first drive's folder is never created, so it is not ready; the second is the temporary
    // folder itself. Both start unchecked.
    void checkingADriveThatIsNotReadyAsksForTheDisc() {
        DatabaseHome home;
        TDatabaseform form(home.workspace, home.host);
        form.FillDriveList({{"Stick (/media/stick)", home.folder / "stick", false},
                            {"Test (drive)", home.folder.path(), false}});
        MessageBoxScript script({QMessageBox::Ok, QMessageBox::Cancel});
        // Checking the first drive asks for the disc. Ok retries while the drive is still missing,
        // and Cancel gives up, leaving the drive unchecked.
        testing::part<QListWidget>(form, "Listbox")->item(0)->setCheckState(Qt::Checked);
        // Asked again while the drive is still not ready, until Cancel.
        QCOMPARE(script.texts(),
                 QStringList({"Please insert disc in drive!", "Please insert disc in drive!"}));
        QCOMPARE(testing::part<QListWidget>(form, "Listbox")->item(0)->checkState(), Qt::Unchecked);
        // The ready drive checks without any box, so the script still holds just the two texts.
        testing::part<QListWidget>(form, "Listbox")->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(script.texts().size(), 2);
        QCOMPARE(testing::part<QListWidget>(form, "Listbox")->item(1)->checkState(), Qt::Checked);
    }

    // The same form adds three times. The first add of the fonts folder brings in both fonts. The
    // second finds both already present and adds none, and the empty folder has no font files, so
    // the count stays at 2 after the first add.
    void addTellsWhatItAdded() {
        DatabaseHome home;
        const fs::path fonts = home.folder / "fonts";
        fs::create_directories(fonts);
        fs::create_directories(home.folder / "empty");
        fs::copy_file(kDejaVu / "DejaVuSans.ttf", fonts / "DejaVuSans.ttf");
        fs::copy_file(kDejaVu / "DejaVuSerif.ttf", fonts / "DejaVuSerif.ttf");
        TDatabaseform form(home.workspace, home.host);
        const struct {
            fs::path folder;
            QString message;
            int records;
        } cases[] = {
            {fonts, "2 new fonts add in database!", 2},
            {fonts, "All font files from selected folder are already included in database!", 2},
            {home.folder / "empty", "No font files found in selected folder!", 2},
        };
        for (const auto& c : cases) {
            MessageBoxScript script({Ok});
            QSignalSpy ended(&form, &TDatabaseform::workFinished);
            form.addFonts(QString::fromStdString(c.folder.string()));
            // This is checked right after addFonts returns and before the wait, while the add is
            // still under way.
            QVERIFY(!testing::part<QPushButton>(form, "btnaddfonts")
                         ->isEnabled()); // until the add has ended
            QVERIFY(ended.wait(10000));
            QCOMPARE(script.texts(), QStringList{c.message});
            QCOMPARE(home.records(), c.records);
            QCOMPARE(testing::part<QLabel>(form, "lbRecCount")->text(),
                     QString("Records count: %1").arg(c.records));
            QVERIFY(testing::part<QPushButton>(form, "btnaddfonts")->isEnabled());
        }
    }

    // Fonts are not added among damaged records: the refusal says what is wrong and how to
    // rebuild the database in the window, and the file stays as it was.
    void addToADamagedDatabaseIsRefusedAndChangesNothing() {
        testing::TempHome home;
        testing::TempFolder folder;
        const fs::path database = folder / "CBase.DAT";
        // Four records' worth of 0xFF bytes give a whole number of records, none of them readable,
        // which is why the message reports 4 of 4.
        const std::string damaged(4 * TCompRec::kSize, '\xFF');
        testing::writeFile(database, damaged);
        fs::create_directories(folder / "fonts");
        fs::copy_file(kDejaVu / "DejaVuSans.ttf", folder / "fonts" / "DejaVuSans.ttf");
        Workspace workspace;
        workspace.setDatabase(std::make_unique<DatabaseFile>(database));
        testing::TestPageHost host;
        TDatabaseform form(workspace, host);
        MessageBoxScript script({Ok});
        QSignalSpy ended(&form, &TDatabaseform::workFinished);
        form.addFonts(QString::fromStdString((folder / "fonts").string()));
        QVERIFY(ended.wait(10000));
        // The refusal names the database path and the number of unreadable records out of the
        // total.
        QCOMPARE(script.texts(),
                 QStringList{QString::fromStdString(
                     "The font database " + database.string() +
                     " is damaged: 4 of 4 records cannot be read and are skipped. No fonts were "
                     "added to it. Rebuild it with Options > Refresh database.")});
        // A byte-for-byte compare shows the refused add wrote nothing to the file.
        QVERIFY(testing::readFile(database) == damaged);
    }

    // An Enter event on the add button makes the host show one balloon with this title. Leave
    // hides it, which the host counts.
    void addFontsBalloonFollowsTheMouse() {
        DatabaseHome home;
        TDatabaseform form(home.workspace, home.host);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(testing::part<QPushButton>(form, "btnaddfonts"), &enter);
        QCOMPARE(home.host.balloons.size(), std::size_t(1));
        QCOMPARE(home.host.balloons.front().title, QString("Add new fonts in database"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(testing::part<QPushButton>(form, "btnaddfonts"), &leave);
        QCOMPARE(home.host.balloonsHidden, 1);
    }

    // action is the button clicked: empty for none, and "delete no" to answer No to the question.
    // texts lists the expected boxes, fontStays says whether bad.ttf is still in place, and
    // fontMoved whether it reached Problem Fonts.
    void recoveryWindowLeavesNoMarker_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("fontStays");
        QTest::addColumn<bool>("fontMoved");
        // In the rows where the font is neither moved nor deleted, closing shows these two boxes.
        const QString notice = messageString(MessageId::LogFileNotice);
        const QString deleted = messageString(MessageId::LogFileDeleted);
        QTest::newRow("closed at once") << "" << QStringList{notice, deleted} << true << false;
        QTest::newRow("move, Yes") << "move"
                                   << QStringList{messageString(MessageId::MoveFontFile),
                                                  messageString(MessageId::FontFileMoved)}
                                   << false << true;
        QTest::newRow("delete, Yes") << "delete"
                                     << QStringList{messageString(MessageId::DeleteFontFile),
                                                    messageString(MessageId::FontFileDeleted)}
                                     << false << false;
        QTest::newRow("delete, No")
            << "delete no" << QStringList{messageString(MessageId::DeleteFontFile), notice, deleted}
            << true << false;
    }
    void recoveryWindowLeavesNoMarker() {
        QFETCH(QString, action);
        QFETCH(QStringList, texts);
        QFETCH(bool, fontStays);
        QFETCH(bool, fontMoved);
        testing::TempHome home;
        testing::TempFolder folder;
        const fs::path font = folder / "fonts" / "bad.ttf";
        testing::writeFile(font, "broken");
        const fs::path marker = folder / "lastreadeddatabasefile.log";
        // The marker records the font path as the file a build was reading. loadMarker reads it
        // back and Label3 shows that path.
        writeInterruptedBuildMarker(marker, font.string());
        TDatabaseerror window(marker, folder / "Problem Fonts");
        QVERIFY(window.loadMarker());
        QCOMPARE(testing::part<QLabel>(window, "Label3")->text(),
                 QString::fromStdString(font.string()));
        window.show();

        // The list holds enough answers for the longest row. How many are used depends on the row.
        MessageBoxScript script({action == "delete no" ? No : Yes, Ok, Ok});
        if (action == "move")
            testing::part<QPushButton>(window, "btnmove")->click();
        else if (action.startsWith("delete"))
            testing::part<QPushButton>(window, "btndelete")->click();
        window.close();

        QCOMPARE(script.texts(), texts);
        // Whichever path the window took, each row ends with the marker gone and the window
        // hidden.
        QVERIFY(!fs::exists(marker));
        QVERIFY(window.isHidden());
        QCOMPARE(fs::exists(font), fontStays);
        QCOMPARE(fs::exists(folder / "Problem Fonts" / "bad.ttf"), fontMoved);
    }

    // An empty marker still loads and shows the NoFileRecorded text. Neither button shows a box,
    // and since the window is never closed here, the marker stays.
    void recoveryWindowWithAnEmptyMarkerOffersNothing() {
        testing::TempHome home;
        testing::TempFolder folder;
        const fs::path marker = folder / "lastreadeddatabasefile.log";
        testing::writeFile(marker, "");
        TDatabaseerror window(marker, folder / "Problem Fonts");
        QVERIFY(window.loadMarker());
        QCOMPARE(testing::part<QLabel>(window, "Label3")->text(),
                 messageString(MessageId::NoFileRecorded));
        MessageBoxScript script({Ok, Ok});
        testing::part<QPushButton>(window, "btnmove")->click(); // nothing to move: no question
        testing::part<QPushButton>(window, "btndelete")->click();
        QVERIFY(script.texts().isEmpty());
        QVERIFY(fs::exists(marker));
    }

    // Clicking all six family boxes leaves the family group empty. That disables Next and Cancel.
    void filterPageRefusesAnEmptyGroup() {
        DatabaseHome home;
        Tformfilter filter(home.workspace, home.host);
        filter.show();
        for (const char* name :
             {"cbswiss", "cbmodern", "cbroman", "cbdecorative", "cbscript", "cbdontcare"})
            filter.box(name)->click();
        QVERIFY(!testing::part<QPushButton>(filter, "btnnext")->isEnabled());
        QVERIFY(!testing::part<QPushButton>(filter, "btncancel")->isEnabled());

        MessageBoxScript script({Ok});
        // Next is disabled, so its slot is called directly. This shows the refusal and that the
        // page stays on ImageLoad.
        filter.nextClicked();
        QCOMPARE(script.texts(), QStringList{"Atleast one field MUST be checked! Select one font "
                                             "family and continue."});
        QCOMPARE(filter.activePage(), int(Tformfilter::ImageLoad));

        filter.box("cbroman")->click();
        QVERIFY(testing::part<QPushButton>(filter, "btnnext")->isEnabled());
        testing::part<QPushButton>(filter, "btnnext")->click();
        QCOMPARE(filter.activePage(), int(Tformfilter::pgcompare));
        QCOMPARE(testing::part<QLabel>(filter, "header")->text(),
                 QString("Can you gues Font Style?"));
        QVERIFY(testing::part<QPushButton>(filter, "btnback")->isVisible());
        // The workspace's filter follows every click.
        const FontFilter& used = home.workspace.databaseFilter();
        QVERIFY(used.checked(*FontFilter::boxIndex("cbroman")));
        QCOMPARE(used.checkedInGroup(FilterGroup::Family), 1);
        // Reset all leaves nothing unchecked in the workspace's filter.
        testing::part<QPushButton>(filter, "btnresetall")->click();
        QCOMPARE(used.uncheckedCount(), 0);
    }

    void filterSummaryListsWhatIsExcluded() {
        DatabaseHome home;
        Tformfilter filter(home.workspace, home.host);
        filter.show();
        filter.box("cbmodern")->click();
        filter.box("cbdecorative")->click();
        testing::part<QPushButton>(filter, "btnnext")->click();
        // The weight sliders step by 50, so 700 / 50 = 14 stands for weight 700. Setting the low
        // slider to 14 as well meets the upper bound, and it steps back to 13, which the label
        // shows as 650.
        testing::part<FilterWeightPanel>(filter, "weights")->seweight->setValue(700 / 50);
        testing::part<FilterWeightPanel>(filter, "weights")
            ->selow->setValue(700 / 50); // meets the upper bound: steps back
        QCOMPARE(testing::part<FilterWeightPanel>(filter, "weights")->lblow->text(),
                 QString("650"));
        QCOMPARE(testing::part<FilterWeightPanel>(filter, "weights")->lbHigh->text(),
                 QString("700 Bold"));
        // Two more Next clicks reach the summary page, where Finish replaces Next.
        testing::part<QPushButton>(filter, "btnnext")->click();
        testing::part<QPushButton>(filter, "btnnext")->click();

        QCOMPARE(filter.activePage(), int(Tformfilter::Multipreview));
        QVERIFY(testing::part<QPushButton>(filter, "btnfinish")->isVisible());
        QVERIFY(!testing::part<QPushButton>(filter, "btnnext")->isVisible());
        // Each excluded family is followed by a comma. A group with nothing excluded reads "None".
        QCOMPARE(testing::part<QLabel>(filter, "lbexfam")->text(), QString("Modern,Decorative,"));
        QCOMPARE(testing::part<QLabel>(filter, "lbexsty")->text(), QString("None"));
        QCOMPARE(testing::part<QLabel>(filter, "lbextyp")->text(), QString("None"));
        QCOMPARE(testing::part<QLabel>(filter, "lbweight")->text(), QString("From 650 to 700"));
        // The workspace's filter stores the weight itself, 650, not the slider step 13.
        QCOMPARE(home.workspace.databaseFilter().selow(), 650);

        testing::part<QPushButton>(filter, "btncalculate")->click(); // over the empty database
        // The count ends after the click returns, so QTRY_COMPARE polls for it. The label reads
        // passed of total.
        QTRY_COMPARE(testing::part<QLabel>(filter, "lbtotal")->text(), QString("0 of 0"));
        QVERIFY(testing::part<QProgressBar>(filter, "progres")->isHidden());

        // Counted are the records the filter passes whose file is there.
        testing::writeFile(home.folder / "there.ttf", "x");
        const std::string there = (home.folder / "there.ttf").string();
        // With the filter set to Modern and Decorative excluded and weights 650 to 700, only
        // "Passed" counts. "Gone" has no file, "Excluded" is Modern, and "Too light" at 400 is
        // below 650, giving 1 of 4.
        DatabaseFile& database = *home.workspace.lendDatabaseForWriting();
        database.WriteNewCompRec({"Passed", "Swiss", "Bold", there, "3", "700"});
        database.WriteNewCompRec({"Gone", "Swiss", "Bold", "/gone/Gone.ttf", "3", "700"});
        database.WriteNewCompRec({"Excluded", "Modern", "Bold", there, "3", "700"});
        database.WriteNewCompRec({"Too light", "Swiss", "Regular", there, "3", "400"});
        testing::part<QPushButton>(filter, "btncalculate")->click();
        QVERIFY(testing::part<QProgressBar>(filter, "progres")
                    ->isVisible()); // shown until the count has ended
        QTRY_COMPARE(testing::part<QLabel>(filter, "lbtotal")->text(), QString("1 of 4"));
        QVERIFY(testing::part<QProgressBar>(filter, "progres")->isHidden());
    }

    // Two families unchecked make the filter active. Cancel then asks whether to go on, and No
    // keeps the window open without a balloon.
    void filterCloseAsksWhileSomethingIsExcluded() {
        DatabaseHome home;
        Tformfilter filter(home.workspace, home.host);
        filter.show();
        filter.box("cbswiss")->click();
        filter.box("cbscript")->click();
        {
            MessageBoxScript script({No});
            testing::part<QPushButton>(filter, "btncancel")->click();
            QCOMPARE(script.texts(), QStringList{"Font filter is still activated! 2 font fields "
                                                 "are excluded from search. Continue?"});
            QVERIFY(filter.isVisible());
            QVERIFY(home.host.balloons.empty());
        }
        QTest::keyClick(&filter, Qt::Key_Escape); // only the buttons close the window
        QVERIFY(filter.isVisible());
        // Yes hides the window with the filter still active, and the host shows one balloon saying
        // so.
        MessageBoxScript script({Yes});
        testing::part<QPushButton>(filter, "btncancel")->click();
        QVERIFY(!filter.isVisible());
        QVERIFY(filter.filterActive());
        QCOMPARE(home.host.balloons.size(), std::size_t(1));
        QCOMPARE(home.host.balloons.front().text, QString("Database filter is activated!"));

        // Shown again and closed with nothing excluded: no question, no balloon.
        filter.show();
        // filterActive reads false once the window is shown again, before Reset all is clicked.
        QVERIFY(!filter.filterActive());
        testing::part<QPushButton>(filter, "btnresetall")->click();
        testing::part<QPushButton>(filter, "btncancel")->click();
        // The script from the Yes close still holds one text, so this close asked nothing and no
        // second balloon appeared.
        QCOMPARE(script.texts().size(), 1);
        QVERIFY(!filter.isVisible());
        QCOMPARE(home.host.balloons.size(), std::size_t(1));
    }
};

// QTEST_MAIN supplies main with the application object the widgets need. The .moc include compiles
// the Q_OBJECT class declared in this file.
QTEST_MAIN(DatabaseWindowsTest)
#include "DatabaseWindowsTest.moc"
