// "Identify" in the real program's window on a real X server (run under xvfb-run): a picture of
// a word drawn with a font file is dropped on the window, the Image page's "Identify" button is
// clicked, and with no typing the answer page names that font's family first. The Run page's
// source is a folder holding that file and a few others. Leaves a screenshot of the answer page
// where GLYPHSCOPE_SCREENSHOT says.

#include "app/AppTestSupport.h"
#include "app/WizardPages.h"
#include "gui/answer/AnswerPage.h"
#include "gui/answer/CharacterTile.h"
#include "gui/answer/FamilyAnswerView.h"
#include "gui/imaging/ImagePage.h"
#include "gui/matching/RunPage.h"
#include "gui/widgets/BitmapPicture.h"
#include "gui/workspace/Workspace.h"
#include "support/DrawnCharacter.h"
#include "support/Idle.h"
#include "support/PageParts.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>

using namespace glyphscope;
using namespace glyphscope::testing;
namespace fs = std::filesystem;

class IdentifyRoadTest : public QObject {
    Q_OBJECT

private slots:
    void oneClickNamesTheFamilyOfTheLettering() {
        TempHome home;
        const fs::path root = home.path().toStdString();
        const fs::path fonts = root / "fonts";
        fs::create_directories(fonts);
        for (const char* file :
             {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
              "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
              "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"})
            fs::copy_file(file, fonts / fs::path(file).filename());
        const QString picture = QString::fromStdString((root / "lettering.png").string());
        QVERIFY(bitmapPicture(wordPictureFromFile((fonts / "LiberationSerif-Regular.ttf").string(),
                                                  U"Hamburg"))
                    .save(picture));

        ProgramWindows program;
        TImageForm& form = program.form();
        form.resize(1200, 800);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Wizard->setActivePage(WizardPages::ImageLoadPage);
        RunPage& run = *form.runPage();
        run.chooseSource(FontSource::Folders);
        run.setSearchFolder(QString::fromStdString(fonts.string()));

        // The file dropped on the window opens as "Open" opens it.
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(picture)});
        const QPoint centre = form.rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(centre), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &drop);
        QCOMPARE(QString::fromStdString(form.workspace().images().ImageFileName), picture);
        QCOMPARE(form.activePage(), Page::Image);

        AnswerPage& answer = *form.answerPage();
        QSignalSpy shown(&answer, &AnswerPage::answerShown);
        auto* identify = part<QToolButton>(*form.imagePage(), "btnidentify");
        idle(); // the actions' enabling follows the new picture when the window goes idle
        QTest::mouseClick(identify, Qt::LeftButton);
        QCOMPARE(form.activePage(), Page::Answer);
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 120000);

        QString read;
        for (const CharacterTile* tile : answer.tiles())
            read += tile->letterEdit()->text();
        qInfo("read \"%s\"; %s", qPrintable(read), qPrintable(answer.answer().headline()));
        QVERIFY(answer.readerProblem().isEmpty());
        QTreeWidget* families = answer.answer().tree();
        QVERIFY(families->topLevelItemCount() > 0);
        QCOMPARE(families->topLevelItem(0)->text(0), QString("Liberation Serif"));
        QVERIFY(answer.answer().headline().contains("Liberation Serif"));

        if (const QString shot = qEnvironmentVariable("GLYPHSCOPE_SCREENSHOT"); !shot.isEmpty()) {
            QTest::qWait(200);
            QVERIFY(form.grab().save(shot));
        }
    }
};

QTEST_MAIN(IdentifyRoadTest)
#include "IdentifyRoadTest.moc"
