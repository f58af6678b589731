// The Run page and glyphscope-cli run the same search: for the same picture, fonts and settings
// they list the same fonts with the same scores in the same order. And the window's search
// goes on beside the interface to its very end: a Stop in the refined stage ends it.

#include "engine/imaging/BmpWriter.h"
#include "engine/imaging/ImageLoader.h"
#include "engine/imaging/TextCut.h"
#include "gui/matching/FontSourceGroup.h"
#include "gui/matching/RunPage.h"
#include "gui/matching/SearchSettingsPanel.h"
#include "gui/widgets/BackgroundJob.h"
#include "gui/workspace/MatchListModel.h"
#include "gui/workspace/Workspace.h"
#include "support/CliRun.h"
#include "support/DrawnCharacter.h"
#include "support/PageParts.h"
#include "support/TempHome.h"
#include "support/TestPageHost.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>

using namespace glyphscope;
namespace fs = std::filesystem;

namespace {

// Copies of Debian's DejaVu and Liberation fonts, and a picture of a "g" drawn with the copied
// Liberation Serif, in a private home; with copiesOfTheSerif, that serif three times more (a
// hard link, a copy and a file of the same face a little longer).
class SearchFolders {
public:
    explicit SearchFolders(bool copiesOfTheSerif = false) {
        fs::create_directories(fonts());
        for (const char* folder :
             {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2"})
            for (const auto& entry : fs::directory_iterator(folder))
                fs::copy_file(entry.path(), fonts() / entry.path().filename());
        const fs::path serif = fonts() / "LiberationSerif-Regular.ttf";
        if (copiesOfTheSerif) {
            fs::create_hard_link(serif, fonts() / "Serif-link.ttf");
            fs::copy_file(serif, fonts() / "serif-copy.ttf");
            std::ofstream(fonts() / "serif-longer.ttf", std::ios::binary)
                << std::ifstream(serif, std::ios::binary).rdbuf() << "tail";
        }
        const Bitmap drawn = testing::drawnCharacterFromFile(
            (fonts() / "LiberationSerif-Regular.ttf").string(), U'g', 30);
        Bitmap page(drawn.width() + 20, drawn.height() + 20);
        page.draw(drawn, 10, 10);
        saveBmp(page, picture());
    }
    fs::path fonts() const { return root() / "fonts"; }
    fs::path picture() const { return root() / "g.bmp"; }

private:
    fs::path root() const { return home_.path().toStdString(); }
    testing::TempHome home_;
};

// The Run page alone, set to search the folder for the character the command line cuts from
// the picture (the first one, fitted to the default sample box).
struct PageOnFolder {
    explicit PageOnFolder(const SearchFolders& folders, bool refine, int threshold) {
        host.page = Page::Run;
        page.setSearchFolder(QString::fromStdString(folders.fonts().string()));
        page.chooseSource(FontSource::Folders);
        const std::vector<Bitmap> cut =
            cutCharacterPictures(LoadImageAsBitmap(folders.picture()), 1);
        workspace.chooseSample(cut.front(), 0);
        testing::part<SearchSettingsPanel>(page)->secodepoint->setValue('g');
        testing::part<SearchSettingsPanel>(page)->sepercentage->setValue(threshold);
        testing::part<SearchSettingsPanel>(page)->cbrefine->setChecked(refine);
    }
    // The window handles its events while the search goes on beside it, until it has ended.
    void waitForRunEnd() const {
        while (page.runInProgress())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // The list as the command line prints it: face, match, path, for a refined search the
    // refined score or "-", then the face's other paths.
    QStringList listed(bool refine) const {
        const MatchListModel& model = workspace.matchList();
        QStringList lines;
        for (int i = 0; i < model.rowCount(); ++i) {
            const MatchRow& row = model.rows()[std::size_t(i)];
            QString line = model.index(i, int(MatchColumn::FontName)).data().toString() + "\t" +
                           model.index(i, int(MatchColumn::Match)).data().toString() + "\t" +
                           QString::fromStdString(row.path);
            if (refine) {
                const QString refined = model.index(i, int(MatchColumn::Refined)).data().toString();
                line += "\t" + (refined.isEmpty() ? QString("-") : refined);
            }
            for (const std::string& path : row.otherPaths)
                line += "\t" + QString::fromStdString(path);
            lines << line;
        }
        return lines;
    }

    Workspace workspace;
    testing::TestPageHost host;
    RunPage page{workspace, host};
};

} // namespace

class SameSearchTest : public QObject {
    Q_OBJECT

private slots:
    void windowAndCommandLineListTheSameFontsAndScores_data() {
        QTest::addColumn<bool>("refine");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<bool>("copies");
        QTest::newRow("refined") << true << 80 << false;
        QTest::newRow("pixel count") << false << 55 << false;
        QTest::newRow("refined, a face at several paths") << true << 80 << true;
        QTest::newRow("pixel count, a face at several paths") << false << 55 << true;
    }
    void windowAndCommandLineListTheSameFontsAndScores() {
        QFETCH(bool, refine);
        QFETCH(int, threshold);
        QFETCH(bool, copies);
        const SearchFolders folders(copies);
        const testing::CliRun cli = testing::runCli(
            "identify " + testing::quoted(folders.picture().string()) +
            " --char g --clean none --fonts " + testing::quoted(folders.fonts().string()) +
            " --threshold " + std::to_string(threshold) + " --refine " + (refine ? "on" : "off"));
        QCOMPARE(cli.exitCode, 0);
        const QStringList printed =
            QString::fromStdString(cli.output).split('\n', Qt::SkipEmptyParts);
        QVERIFY(printed.size() > 3);
        QVERIFY2(printed.front().startsWith("Liberation Serif\t"), qPrintable(printed.front()));

        PageOnFolder window(folders, refine, threshold);
        window.page.btnstartstopClick();
        window.waitForRunEnd();
        QCOMPARE(window.listed(refine), printed);
        // One row of the serif, with every path of it, the first in sorted order.
        QCOMPARE(printed.filter(QRegularExpression("^Liberation Serif\t")).size(), 1);
        if (copies) {
            const std::string fonts = folders.fonts().string();
            QCOMPARE(printed.front().section('\t', 2, 2),
                     QString::fromStdString(fonts + "/LiberationSerif-Regular.ttf"));
            QVERIFY2(printed.front().endsWith(
                         QString::fromStdString("\t" + fonts + "/Serif-link.ttf\t" + fonts +
                                                "/serif-copy.ttf\t" + fonts + "/serif-longer.ttf")),
                     qPrintable(printed.front()));
        }
    }

    // Stop is pressed as soon as the window hears that the refined stage began: the search
    // ends, the list holds the rows the rough pass found (best first, none re-scored) and the
    // next Find runs a whole search again.
    void stopInTheRefinedStageEndsTheSearch() {
        const SearchFolders folders;
        PageOnFolder window(folders, true, 80);
        auto* job = window.page.findChild<BackgroundJob*>();
        QVERIFY(job);
        bool stopPressed = false;
        connect(job, &BackgroundJob::textReported, &window.page, [&](const QString& text) {
            if (text == "Refining the best matches" && window.workspace.matchRunning()) {
                window.page.btnstartstopClick();
                stopPressed = true;
            }
        });
        QSignalSpy finished(job, &BackgroundJob::finished);
        window.page.btnstartstopClick();
        window.waitForRunEnd();

        QVERIFY(stopPressed);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.front().front().toBool(), true); // ended by the stop
        QVERIFY(!window.workspace.matchRunning());
        QCOMPARE(testing::part<SearchSettingsPanel>(window.page)->btnstartstop->text(),
                 QString("Find"));
        QVERIFY(!window.host.gaugeVisible);
        const std::vector<MatchRow>& rows = window.workspace.matchList().rows();
        QVERIFY(!rows.empty());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QVERIFY(rows[i].refinedScore < 0);
            QVERIFY(rows[i].percentage >=
                    testing::part<SearchSettingsPanel>(window.page)->sepercentage->minimum());
            if (i > 0)
                QVERIFY(shownPercentage(rows[i - 1].percentage) >=
                        shownPercentage(rows[i].percentage));
        }
        QCOMPARE(QString::number(rows.size()),
                 testing::part<SearchSettingsPanel>(window.page)->lbcount->text());

        // The page is ready for the next search, which runs to its refined order.
        disconnect(job, &BackgroundJob::textReported, &window.page, nullptr);
        window.page.btnstartstopClick();
        window.waitForRunEnd();
        QCOMPARE(finished.count(), 2);
        QVERIFY(!window.workspace.matchList().rows().empty());
        QVERIFY(window.workspace.matchList().rows().front().refinedScore >= 0);
    }
};

QTEST_MAIN(SameSearchTest)
#include "SameSearchTest.moc"
