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
#include "gui/workspace/MatchListModel.h"
#include "gui/workspace/Workspace.h"
#include "platform/FontRegistry.h"
#include "support/DrawnCharacter.h"
#include "support/MessageBoxAnswerer.h"
#include "support/PageParts.h"
#include "support/ProgramsOnPath.h"
#include "support/TempHome.h"
#include "support/TestPageHost.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace glyphscope;
namespace fs = std::filesystem;

class RunPageAloneTest : public QObject {
    Q_OBJECT

private slots:
    void findsOverAFolderThroughTheWorkspaceAndHost() {
        testing::TempHome home;
        const fs::path fonts = home.path().toStdString() + "/fonts";
        fs::create_directories(fonts / "sub");
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", fonts / "DejaVuSans.ttf");
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
                      fonts / "sub" / "DejaVuSerif.ttf");
        // The sample is drawn with the very file the run searches.
        FontRegistry registry;
        QVERIFY(registry.add((fonts / "DejaVuSans.ttf").string()) > 0);
        const Bitmap sample = testing::drawnCharacter(registry, "DejaVu Sans", U'R');

        Workspace workspace;
        testing::TestPageHost host;
        host.page = Page::Run;
        RunPage page(workspace, host);
        page.show();
        page.setSearchFolder(QString::fromStdString(fonts.string()));
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Folders);
        workspace.chooseSample(sample, workspace.settings().rgresize);
        testing::part<SearchSettingsPanel>(page)->secodepoint->setValue('R');
        testing::part<SearchSettingsPanel>(page)->sepercentage->setValue(50);
        QSignalSpy running(&workspace, &Workspace::matchRunningChanged);

        testing::part<SearchSettingsPanel>(page)->btnstartstop->click();
        QTRY_VERIFY(!page.runInProgress());

        const std::vector<MatchRow>& rows = workspace.matchList().rows();
        QVERIFY(!rows.empty());
        QCOMPARE(rows.front().path, (fonts / "DejaVuSans.ttf").string());
        QCOMPARE(workspace.matchList().percentageText(0), std::string("100.00"));
        QCOMPARE(running.count(), 2); // on for the run, off at its end
        QVERIFY(!workspace.matchRunning());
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
        // A folder whose path is longer than any path the system opens: it is there, but the
        // walk cannot list it (permissions would not stop a test that runs as root).
        int parent = ::open(fonts.c_str(), O_RDONLY | O_DIRECTORY);
        QVERIFY(parent >= 0);
        const std::string name(200, 'd');
        for (int depth = 0; depth < 25; ++depth) {
            QCOMPARE(::mkdirat(parent, name.c_str(), 0755), 0);
            const int child = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY);
            ::close(parent);
            parent = child;
            QVERIFY(parent >= 0);
        }
        ::close(parent);
        FontRegistry registry;
        QVERIFY(registry.add((fonts / "DejaVuSans.ttf").string()) > 0);

        Workspace workspace;
        testing::TestPageHost host;
        host.page = Page::Run;
        RunPage page(workspace, host);
        page.setSearchFolder(QString::fromStdString(fonts.string()));
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Folders);
        workspace.chooseSample(testing::drawnCharacter(registry, "DejaVu Sans", U'R'),
                               workspace.settings().rgresize);
        testing::part<SearchSettingsPanel>(page)->secodepoint->setValue('R');
        testing::part<SearchSettingsPanel>(page)->btnstartstop->click();
        QTRY_VERIFY(!page.runInProgress());

        QVERIFY(!workspace.matchList().rows().empty()); // the readable part was searched
        QCOMPARE(host.balloons.size(), std::size_t(1));
        QCOMPARE(host.balloons.front().text, QString("1 folders could not be read"));
        fs::remove_all(fonts);
    }

    // The page learns of a write to the database from the workspace, whoever wrote it.
    void theDatabaseSourceCountsTheRecordsAWriteLeaves() {
        testing::TempHome home;
        Workspace workspace;
        workspace.setDatabase(
            std::make_unique<DatabaseFile>(home.path().toStdString() + "/CBase.DAT"));
        const auto addRecord = [&workspace](const char* face) {
            workspace.updateDatabase([face](DatabaseFile& database) {
                database.WriteNewCompRec({face, "Swiss", "Regular", "/f/face.ttf", "3", "400"});
            });
        };
        addRecord("First");
        testing::TestPageHost host;
        RunPage page(workspace, host);
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Database);
        QCOMPARE(testing::part<FontSourceGroup>(page)->lbfonts->text(), QString("Fonts: 1"));

        addRecord("Second");
        QCOMPARE(testing::part<FontSourceGroup>(page)->lbfonts->text(), QString("Fonts: 2"));
    }

    // What the user asks of the preview page leaves the page as an intent with what it needs:
    // whether the rows name installed fonts, and which rows are selected.
    void theLinksAndCtrlCLeaveThePageAsIntents() {
        testing::TempHome home;
        Workspace workspace;
        testing::TestPageHost host;
        RunPage page(workspace, host);
        page.show();
        for (const char* face : {"A", "B", "C"})
            workspace.matchList().append({face, 90, std::string("/f/") + face + ".ttf"});
        MatchListView& list = *testing::part<MatchListView>(page);
        list.selectRow(2);
        QSignalSpy preview(&page, &RunPage::showPreviewRequested);
        QSignalSpy save(&page, &RunPage::saveMatchListRequested);
        QSignalSpy copy(&page, &RunPage::copyFontsRequested);
        RunTaskLinks& links = *testing::part<RunTaskLinks>(page);

        page.chooseSource(FontSource::System);
        QTest::mouseClick(links.lbviewall, Qt::LeftButton);
        page.chooseSource(FontSource::Folders);
        QTest::mouseClick(links.lbviewall, Qt::LeftButton);
        QCOMPARE(preview.count(), 2);
        QCOMPARE(preview.at(0).at(0).toBool(), true);
        QCOMPARE(preview.at(1).at(0).toBool(), false);

        QTest::mouseClick(links.lbsavetofile, Qt::LeftButton);
        QCOMPARE(save.count(), 1);

        for (const char* face : {"A", "B", "C"})
            workspace.matchList().append({face, 90, std::string("/f/") + face + ".ttf"});
        list.selectRow(1);
        QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copy.count(), 1);
        QCOMPARE(copy.at(0).at(0).value<std::vector<int>>(), std::vector<int>{1});
    }

    void findWithoutASampleSaysSoInABalloon() {
        testing::TempHome home;
        Workspace workspace;
        testing::TestPageHost host;
        RunPage page(workspace, host);
        testing::part<SearchSettingsPanel>(page)->btnstartstop->click();
        QCOMPARE(host.balloons.size(), std::size_t(1));
        QCOMPARE(host.balloons.front().text,
                 QString("Invalid sample image! Cannot be used for matching."));
        QVERIFY(!workspace.matchRunning());
    }

    // With no viewer on the machine the button must say so rather than do nothing.
    void fontViewerButtonSaysWhenNoViewerIsInstalled() {
        testing::ProgramsOnPath none;
        testing::TempHome home;
        Workspace workspace;
        testing::TestPageHost host;
        RunPage page(workspace, host);
        page.show();
        workspace.matchList().append(
            {"DejaVu Sans", 100, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
        MatchListView& view = *testing::part<SampleTextGroup>(page)->ListView;
        view.setCurrentIndex(view.model()->index(0, 0));
        QVERIFY(view.selectedRow());
        testing::MessageBoxAnswerer ok(QMessageBox::Ok);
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
