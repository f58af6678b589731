// The Run page built without the main window: a workspace and a test page host are all it
// needs to search a folder and report through the host.

#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontfiles/FontFiles.h"
#include "gui/matching/FontSourceGroup.h"
#include "gui/matching/MatchListView.h"
#include "gui/matching/RunPage.h"
#include "gui/matching/RunTaskLinks.h"
#include "gui/matching/SampleTextGroup.h"
#include "gui/matching/SearchSettingsPanel.h"
#include "gui/widgets/HoverLabel.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/workspace/MatchListModel.h"
#include "gui/workspace/Workspace.h"
#include "platform/FontRegistry.h"
#include "support/DrawnCharacter.h"
#include "support/MessageBoxAnswerer.h"
#include "support/MessageBoxScript.h"
#include "support/PageParts.h"
#include "support/ProgramsOnPath.h"
#include "support/TempHome.h"
#include "support/TestPageHost.h"
#include "support/UnlistableFolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <climits>
#include <filesystem>
#include <fstream>

using namespace glyphscope;
namespace fs = std::filesystem;

// Each test builds its own TempHome, Workspace, TestPageHost and RunPage. The host stands in for
// the main window and records balloons, status text, gauge, back buttons, opened windows and
// actions, and the tests read the page's reports from it.
class RunPageAloneTest : public QObject {
    Q_OBJECT

private slots:
    void findsOverAFolderThroughTheWorkspaceAndHost() {
        testing::TempHome home;
        const fs::path fonts = home.path().toStdString() + "/fonts";
        // The second font sits in the sub folder, so it is only found if the walk goes into
        // subfolders.
        fs::create_directories(fonts / "sub");
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", fonts / "DejaVuSans.ttf");
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
                      fonts / "sub" / "DejaVuSerif.ttf");
        // The sample is drawn with the very file the run searches.
        FontRegistry registry;
        // add must report at least one font loaded, or the sample cannot be drawn with "DejaVu
        // Sans".
        QVERIFY(registry.add((fonts / "DejaVuSans.ttf").string()) > 0);
        const Bitmap sample = testing::drawnCharacter(registry, "DejaVu Sans", U'R');

        Workspace workspace;
        testing::TestPageHost host;
        // The host reports the Run page as current, as the main window would during a search.
        host.page = Page::Run;
        RunPage page(workspace, host);
        page.show();
        page.setSearchFolder(QString::fromStdString(fonts.string()));
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Folders);
        // The sample is given through the workspace with the settings' rgresize, as the image page
        // does.
        workspace.chooseSample(sample, workspace.settings().rgresize);
        // The search is for 'R', with a threshold of 50 percent.
        testing::part<SearchSettingsPanel>(page)->secodepoint->setValue('R');
        testing::part<SearchSettingsPanel>(page)->sepercentage->setValue(50);
        // The spy is attached before Start, so both the change at the start and the one at the end
        // are counted.
        QSignalSpy running(&workspace, &Workspace::matchRunningChanged);

        testing::part<SearchSettingsPanel>(page)->btnstartstop->click();
        // The run ends asynchronously, so QTRY_VERIFY waits until the page reports it finished.
        QTRY_VERIFY(!page.runInProgress());

        const std::vector<MatchRow>& rows = workspace.matchList().rows();
        QVERIFY(!rows.empty());
        // The first row must be the very file the sample was drawn from, at "100.00".
        QCOMPARE(rows.front().path, (fonts / "DejaVuSans.ttf").string());
        QCOMPARE(workspace.matchList().percentageText(0), std::string("100.00"));
        QCOMPARE(running.count(), 2); // on for the run, off at its end
        QVERIFY(!workspace.matchRunning());
        // After the run, the gauge is hidden, Back is enabled on the Run page, and the progress
        // panel shows the elapsed time as hh:mm:ss.mmm, e.g. "00:00:01.250".
        QVERIFY(!host.gaugeVisible);
        QVERIFY(host.backEnabled[std::size_t(Page::Run)]);
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$")
                    .match(host.statusText(StatusPanel::Progress))
                    .hasMatch());
    }

    void foldersTheWalkCannotReadAreSaidOnce() {
        testing::TempHome home;
        const fs::path fonts = home.path().toStdString() + "/fonts";
        fs::create_directories(fonts);
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", fonts / "DejaVuSans.ttf");
        // An empty name means the unlistable folders could not be made, and the test stops there.
        const std::string name = testing::makeUnlistableFolders(fonts);
        QVERIFY(!name.empty());
        FontRegistry registry;
        QVERIFY(registry.add((fonts / "DejaVuSans.ttf").string()) > 0);

        Workspace workspace;
        testing::TestPageHost host;
        host.page = Page::Run;
        RunPage page(workspace, host);
        page.setSearchFolder(QString::fromStdString(fonts.string()));
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Folders);
        // Subfolders are checked, so the walk reaches the unlistable folders as well as the font.
        testing::part<FontSourceGroup>(page)->cbsubfolders->setChecked(true);
        workspace.chooseSample(testing::drawnCharacter(registry, "DejaVu Sans", U'R'),
                               workspace.settings().rgresize);
        testing::part<SearchSettingsPanel>(page)->secodepoint->setValue('R');
        testing::part<SearchSettingsPanel>(page)->btnstartstop->click();
        QTRY_VERIFY(!page.runInProgress());

        QVERIFY(!workspace.matchList().rows().empty()); // the readable part was searched
        // However many folders fail, one balloon reports them all.
        QCOMPARE(host.balloons.size(), std::size_t(1));
        // Named: the first of the nested folders whose path is too long.
        const QString said = host.balloons.front().text;
        QVERIFY2(said.startsWith(QString::fromStdString(
                     "1 folder could not be read: " + fonts.string() + "/" + name + "/")),
                 qPrintable(said));
        QVERIFY(said.endsWith(QString::fromStdString("/" + name)));
        QVERIFY(said.size() > PATH_MAX);
        fs::remove_all(fonts);
    }

    // A font folder that cannot be opened is no folder without fonts: the page says which
    // folder and what stands in the way.
    void aFontFolderThatCannotBeOpenedIsNamedWithTheReason() {
        testing::TempHome home;
        FontRegistry registry;
        QVERIFY(registry.add("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") > 0);
        // The folder under the temporary home is never created.
        const std::string missing = home.path().toStdString() + "/gone";
        Workspace workspace;
        testing::TestPageHost host;
        host.page = Page::Run;
        RunPage page(workspace, host);
        page.setSearchFolder(QString::fromStdString(missing));
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Folders);
        workspace.chooseSample(testing::drawnCharacter(registry, "DejaVu Sans", U'R'),
                               workspace.settings().rgresize);
        testing::part<SearchSettingsPanel>(page)->secodepoint->setValue('R');
        // The script answers the boxes in order with Ok and records their texts.
        testing::MessageBoxScript boxes({QMessageBox::Ok});
        testing::part<SearchSettingsPanel>(page)->btnstartstop->click();
        QTRY_VERIFY(!page.runInProgress());
        // The box comes during the asynchronous run, so QTRY_COMPARE waits for it. The text names
        // the folder and the reason, "no such folder".
        QTRY_COMPARE(boxes.texts(),
                     QStringList{QString::fromStdString(missing + ": no such folder")});
        QVERIFY(!workspace.matchRunning());
    }

    // The page learns of a write to the database from the workspace, whoever wrote it.
    void theDatabaseSourceCountsTheRecordsAWriteLeaves() {
        testing::TempHome home;
        Workspace workspace;
        workspace.setDatabase(
            std::make_unique<DatabaseFile>(home.path().toStdString() + "/CBase.DAT"));
        // Every record is written through workspace.updateDatabase, the route by which the page
        // hears of writes.
        const auto addRecord = [&workspace](const char* face) {
            workspace.updateDatabase([face](DatabaseFile& database) {
                database.WriteNewCompRec({face, "Swiss", "Regular", "/f/face.ttf", "3", "400"});
            });
        };
        addRecord("First");
        testing::TestPageHost host;
        RunPage page(workspace, host);
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Database);
        // After the Database source is chosen, the count label shows one record.
        QTRY_COMPARE(testing::part<FontSourceGroup>(page)->lbfonts->text(), QString("Fonts: 1"));

        // A second write, made without touching the page, must raise the count to 2.
        addRecord("Second");
        QTRY_COMPARE(testing::part<FontSourceGroup>(page)->lbfonts->text(), QString("Fonts: 2"));
    }

    // The "Database" source offers the sound records only; a database without one is offered
    // to be made anew, with what is wrong with it.
    void theDatabaseSourceOffersOnlySoundRecordsOfADamagedDatabase() {
        testing::TempHome home;
        const std::string path = home.path().toStdString() + "/CBase.DAT";
        // The file is two records' worth of bytes, all '\xFF'. The workspace reports both records
        // as damaged ("2 of 2 records").
        std::ofstream(path, std::ios::binary) << std::string(2 * TCompRec::kSize, '\xFF');
        Workspace workspace;
        workspace.setDatabase(std::make_unique<DatabaseFile>(path));
        testing::TestPageHost host;
        RunPage page(workspace, host);
        // Choosing the Database source shows the damage and the question, and Yes is answered.
        testing::MessageBoxScript boxes({QMessageBox::Yes});
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Database);
        QCOMPARE(boxes.texts(), QStringList{workspace.databaseDamage() +
                                            "\nWould you like to create a new font database now?"});
        QVERIFY(workspace.databaseDamage().contains("2 of 2 records"));
        // Yes makes the host open the database wizard, and only that window.
        QCOMPARE(host.openedWindows, std::vector<Window>{Window::DatabaseWizard});
        // No sound record is offered, so the count reads 0 until the write below adds one.
        QTRY_COMPARE(testing::part<FontSourceGroup>(page)->lbfonts->text(), QString("Fonts: 0"));

        workspace.updateDatabase([](DatabaseFile& database) {
            database.WriteNewCompRec({"Face", "Swiss", "Regular", "/f/face.ttf", "3", "400"});
        });
        QTRY_COMPARE(testing::part<FontSourceGroup>(page)->lbfonts->text(), QString("Fonts: 1"));
    }

    // What the user asks of the preview page leaves the page as an intent with what it needs:
    // whether the rows name installed fonts, and which rows are selected.
    void theLinksAndCtrlCLeaveThePageAsIntents() {
        testing::TempHome home;
        Workspace workspace;
        testing::TestPageHost host;
        RunPage page(workspace, host);
        page.show();
        // Three rows go straight into the match list, and the view shows them.
        for (const char* face : {"A", "B", "C"})
            workspace.matchList().append({face, 90, std::string("/f/") + face + ".ttf"});
        MatchListView& list = *testing::part<MatchListView>(page);
        list.selectRow(2);
        QSignalSpy preview(&page, &RunPage::showPreviewRequested);
        QSignalSpy save(&page, &RunPage::saveMatchListRequested);
        QSignalSpy copy(&page, &RunPage::copyFontsRequested);
        RunTaskLinks& links = *testing::part<RunTaskLinks>(page);

        // With the System source, "view all" asks for a preview of installed fonts (true). With
        // Folders it asks with false.
        page.chooseSource(FontSource::System);
        QTest::mouseClick(links.lbviewall, Qt::LeftButton);
        page.chooseSource(FontSource::Folders);
        QTest::mouseClick(links.lbviewall, Qt::LeftButton);
        QCOMPARE(preview.count(), 2);
        QCOMPARE(preview.at(0).at(0).toBool(), true);
        QCOMPARE(preview.at(1).at(0).toBool(), false);

        // The "save to file" link leaves as one saveMatchListRequested intent.
        QTest::mouseClick(links.lbsavetofile, Qt::LeftButton);
        QCOMPARE(save.count(), 1);

        // Three more rows make six, then row 1 is selected. Ctrl+C emits copyFontsRequested
        // carrying just the selected row indices, {1}.
        for (const char* face : {"A", "B", "C"})
            workspace.matchList().append({face, 90, std::string("/f/") + face + ".ttf"});
        list.selectRow(1);
        QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copy.count(), 1);
        QCOMPARE(copy.at(0).at(0).value<std::vector<int>>(), std::vector<int>{1});
    }

    // The character to search belongs to the sample it was given for: choosing another sample
    // clears it, and "Find" then asks for it instead of searching for the one before.
    void anotherSampleClearsTheCharacterToSearch() {
        testing::TempHome home;
        Workspace workspace;
        testing::TestPageHost host;
        host.page = Page::Run;
        RunPage page(workspace, host);
        page.show();
        SearchSettingsPanel& search = *testing::part<SearchSettingsPanel>(page);
        // bar is a 12 x 30 picture with a black column at x 4 to 7, y 2 to 27. block adds one
        // pixel at (9, 2), so it is a different sample.
        Bitmap bar(12, 30);
        for (int y = 2; y < 28; ++y)
            for (int x = 4; x < 8; ++x)
                bar.setPixel(x, y, kBlack);
        Bitmap block = bar;
        block.setPixel(9, 2, kBlack);

        workspace.chooseSample(bar, workspace.settings().rgresize);
        // Typing "l" sets the codepoint box to 'l'.
        QTest::keyClicks(search.editchar, "l");
        QCOMPARE(search.secodepoint->value(), int('l'));
        // Choosing the same bitmap again keeps the typed character.
        workspace.chooseSample(bar, workspace.settings().rgresize); // the very sample again
        QCOMPARE(search.editchar->text(), QString("l"));

        // A different sample clears the character box, and the codepoint box shows the
        // NoSearchCharacter text.
        workspace.chooseSample(block, workspace.settings().rgresize);
        QCOMPARE(search.editchar->text(), QString());
        QCOMPARE(search.secodepoint->text(), messageString(MessageId::NoSearchCharacter));
        // Find then shows one GiveSearchCharacter balloon, and no run starts.
        search.btnstartstop->click();
        QCOMPARE(host.balloons.size(), std::size_t(1));
        QCOMPARE(host.balloons.front().text, messageString(MessageId::GiveSearchCharacter));
        QVERIFY(!workspace.matchRunning());
        QVERIFY(!page.runInProgress());
    }

    void findWithoutASampleSaysSoInABalloon() {
        testing::TempHome home;
        Workspace workspace;
        testing::TestPageHost host;
        RunPage page(workspace, host);
        // No sample was ever chosen, so Find only shows the balloon and starts nothing.
        testing::part<SearchSettingsPanel>(page)->btnstartstop->click();
        QCOMPARE(host.balloons.size(), std::size_t(1));
        QCOMPARE(host.balloons.front().text,
                 QString("Invalid sample image! Cannot be used for matching."));
        QVERIFY(!workspace.matchRunning());
    }

    // With no viewer on the machine the button must say so rather than do nothing.
    void fontViewerButtonSaysWhenNoViewerIsInstalled() {
        // This is built first, so it is in place for the whole test, which expects no font viewer
        // to be found.
        testing::ProgramsOnPath none;
        testing::TempHome home;
        Workspace workspace;
        testing::TestPageHost host;
        RunPage page(workspace, host);
        page.show();
        workspace.matchList().append(
            {"DejaVu Sans", 100, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
        MatchListView& view = *testing::part<SampleTextGroup>(page)->ListView;
        // Setting the current index on row 0 selects it, which gives the viewer action a font to
        // show.
        view.setCurrentIndex(view.model()->index(0, 0));
        QVERIFY(view.selectedRow());
        testing::MessageBoxAnswerer ok(QMessageBox::Ok);
        // The viewer action is taken from the host's actions. The box may come later, so
        // QTRY_COMPARE waits for it. Its text names the file and, for gnome-font-viewer, why it
        // could not be used.
        host.actions().acviewfont->trigger();
        QTRY_COMPARE(ok.count(), 1);
        QVERIFY2(ok.text().startsWith("No font viewer could show "
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf.\n"
                                      "gnome-font-viewer: not installed"),
                 qPrintable(ok.text()));
    }
};

QTEST_MAIN(RunPageAloneTest)
#include "RunPageAloneTest.moc"
