// A user's whole road through the real program windows on a real X server (run under
// xvfb-run): a sample picture opened, cleaned and cut into characters, a character chosen and
// searched for over a folder of font files, the first row previewed, every row in the
// multi-column preview, two fonts copied, the list saved, and a region of the screen captured
// into the image page. Each step checks what the user sees.

#include "gui/imaging/ImagePageTestSupport.h"
#include "gui/matching/FontSourceGroup.h"
#include "gui/matching/MatchListView.h"
#include "gui/matching/RunPageFixture.h"
#include "gui/matching/RunTaskLinks.h"
#include "gui/matching/SampleTextGroup.h"
#include "gui/preview/FontFileActions.h"
#include "gui/preview/PreviewFontList.h"
#include "gui/preview/PreviewPage.h"
#include "gui/widgets/HoverLabel.h"
#include "support/CapturedPixels.h"
#include "support/KnownContentWindow.h"
#include "support/OverlayDriver.h"
#include "support/PageParts.h"

#include <QRadioButton>
#include <QStringListModel>
#include <QToolButton>
#include <fstream>
#include <sstream>

using namespace glyphscope;
using namespace glyphscope::testing;

namespace {

// A user's click: the window has been idle before it, so its actions are up to date.
void click(QWidget* widget, QPoint at = {}, Qt::KeyboardModifiers modifiers = {}) {
    idle();
    QTest::mouseClick(widget, Qt::LeftButton, modifiers, at);
}

QStringList filesIn(const fs::path& folder) {
    return QDir(QString::fromStdString(folder.string())).entryList(QDir::Files, QDir::Name);
}

QString fileNameOf(const std::string& path) {
    return QString::fromStdString(fs::path(path).filename().string());
}

} // namespace

class WholeRoadTest : public QObject {
    Q_OBJECT

private slots:
    void aUserFollowsTheWholeRoad() {
        RunPageFolders folders;
        ImagePageRun run;
        TImageForm& form = run.form();
        form.move(500, 0);
        const fs::path mine = folders.root() / "mine";
        fs::create_directories(mine);

        // A sample picture, white letters on a dark ground.
        run.openSample("sample_brown.bmp");
        QCOMPARE(form.activePage(), Page::Image);
        const Bitmap opened = run.images().modifiedImage;
        QCOMPARE(form.statusText(StatusPanel::ImageFacts),
                 QString("%1 x %2 x 24b").arg(opened.width()).arg(opened.height()));

        // "Auto clean", then "Crop Chars": five characters in the list and on disk.
        click(run.tools().btnautoclean);
        QVERIFY(run.images().modifiedImage != opened);
        click(run.tools().btnCropchars);
        QCOMPARE(filesIn(paths::croppedFolder()).size(), 5);
        QCOMPARE(run.cropped().thumb->count(), 5);
        QCOMPARE(run.cropped().lbthumbcount->text(), QString("5"));

        // "Next" takes the selected (first) character to the Run page as the sample, and the
        // user says which character it is.
        click(form.Wizard->NextButton);
        QCOMPARE(form.activePage(), Page::Run);
        QVERIFY(run.images().sampleBitmap.width() > 0);
        RunPage& runPage = *form.runPage();
        QTest::keyClicks(testing::part<SearchSettingsPanel>(runPage)->editchar, "B");

        // "Find" over the folder of copied fonts, every font listed whatever its likeness.
        // On its round button: the radio takes clicks on its button and caption only.
        click(testing::part<FontSourceGroup>(runPage)->cbfolders,
              QPoint(8, testing::part<FontSourceGroup>(runPage)->cbfolders->height() / 2));
        QTRY_COMPARE(testing::part<FontSourceGroup>(runPage)->lbfonts->text(),
                     QString("Fonts: %1").arg(folders.fontFileCount()));
        testing::part<SearchSettingsPanel>(runPage)->sepercentage->setValue(
            testing::part<SearchSettingsPanel>(runPage)->sepercentage->minimum());
        click(testing::part<SearchSettingsPanel>(runPage)->btnstartstop);
        QTRY_VERIFY_WITH_TIMEOUT(!form.workspace().matchRunning(), 30000);
        const MatchListModel& rows = form.workspace().matchList();
        QVERIFY(rows.rowCount() >= 2);
        QCOMPARE(testing::part<SearchSettingsPanel>(runPage)->lbcount->text(),
                 QString::number(rows.rowCount()));
        QCOMPARE(testing::part<SearchSettingsPanel>(runPage)->btnstartstop->text(),
                 QString("Find"));
        for (const MatchRow& row : rows.rows())
            QVERIFY(fs::path(row.path).parent_path() == folders.fonts() ||
                    fs::path(row.path).parent_path() == folders.fonts() / "more");

        // A click on the first row shows the sample text in that font.
        MatchListView& view = *testing::part<SampleTextGroup>(runPage)->ListView;
        const MatchRow first = rows.rows().front();
        click(view.viewport(), view.visualRect(view.model()->index(0, 0)).center());
        QCOMPARE(form.workspace().previewFonts().size(), 1);
        QCOMPARE(testing::part<SampleTextGroup>(runPage)->title(),
                 QString::fromStdString("Font: " + first.faceName + "  Size:40"));

        // "View filtered fonts": every row in the preview, three to a line.
        PreviewPage& preview = *form.previewPage();
        click(testing::part<RunTaskLinks>(runPage)->lbviewall);
        QCOMPARE(form.activePage(), Page::Preview);
        click(testing::part<QToolButton>(preview, "col3"));
        PreviewFontList& fontbox = *testing::part<PreviewFontList>(preview);
        QTRY_COMPARE(fontbox.rowCount(), rows.rowCount()); // each font is looked at first
        QCOMPARE(form.statusText(StatusPanel::Progress),
                 QString("%1 font file(s)").arg(rows.rowCount()));
        const QRect cell0 = fontbox.visualRect(fontbox.rows().index(0, 0));
        const QRect cell1 = fontbox.visualRect(fontbox.rows().index(1, 0));
        QVERIFY(cell0.isValid() && cell1.isValid());

        // Two fonts selected and copied into a folder picked in the folder dialog.
        click(fontbox.viewport(), cell0.center());
        click(fontbox.viewport(), cell1.center(), Qt::ControlModifier);
        QCOMPARE(fontbox.selectedCount(), 2);
        {
            FileDialogAnswerer answer(QString::fromStdString(mine.string()));
            form.actions().accopy->trigger();
            QCOMPARE(answer.title(), QString("Select folder to copy selected fonts"));
        }
        QTRY_COMPARE(form.statusText(StatusPanel::Progress), QString("2 of 2 font(s) copied"));
        QStringList copied{fileNameOf(rows.rows()[0].path), fileNameOf(rows.rows()[1].path)};
        copied.sort();
        QCOMPARE(filesIn(mine), copied);

        // Back on the Run page, "Save filtered fonts" writes the list the save dialog names;
        // the program would then show it in the user's text viewer.
        click(form.Wizard->BackButton);
        QCOMPARE(form.activePage(), Page::Run);
        QStringList shown;
        testing::part<FontFileActions>(preview)->openSavedList = [&](const QString& file) {
            shown.append(file);
        };
        const QString listFile = QString::fromStdString((mine / "list.txt").string());
        {
            FileDialogAnswerer answer(listFile);
            click(testing::part<RunTaskLinks>(runPage)->lbsavetofile);
            QCOMPARE(answer.title(), QString("Save filtered fonts list"));
        }
        QCOMPARE(shown, QStringList{listFile});
        std::stringstream text;
        text << std::ifstream(mine / "list.txt", std::ios::binary).rdbuf();
        const QStringList lines = QString::fromStdString(text.str()).split("\r\n");
        QCOMPARE(lines.size(), rows.rowCount() + 4); // date, two blank lines, rows, end
        QCOMPARE(lines[3],
                 QString::fromStdString(
                     first.faceName + "\t" +
                     formatPercentage(first.percentage, rows.decimalSeparator()) + "\t" +
                     first.path + (first.refinedScore < 0 ? "" : "\t" + rows.refinedText(0))));

        // "Capture" with a rectangle dragged round a window of known pixels.
        KnownContentWindow pattern(knownPattern(200, 150), QPoint(20, 500));
        QVERIFY(pattern.showOnScreen());
        pattern.raise();
        idle();
        const QRect area(pattern.pos(), pattern.size());
        OverlayDriver driver([area](capture::CaptureOverlay& o, OverlayDriver& d) {
            d.drag(o, area.topLeft(), area.bottomRight() + QPoint(1, 1));
        });
        form.actions().acCapture->trigger();
        QCOMPARE(form.activePage(), Page::Image);
        QVERIFY(samePixels(run.images().defaultImage, pattern.picture()));
        QVERIFY(run.images().modifiedImage == run.images().defaultImage);
        QCOMPARE(form.statusText(StatusPanel::ImageFacts), QString("200 x 150 x 24b"));
    }
};

QTEST_MAIN(WholeRoadTest)
#include "WholeRoadTest.moc"
