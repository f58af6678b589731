// A finished search on a real X server (run under xvfb-run): the Run page lists the fonts of a
// folder with the drawn face first, previews it, and reads the colour under the cursor from the
// screen. Saves the window as a screenshot where GLYPHSCOPE_SCREENSHOT says.

#include "RunPageFixture.h"
#include "app/HintDispatcher.h"
#include "gui/matching/CompareImagePanel.h"
#include "gui/matching/FontSourceGroup.h"
#include "gui/matching/MatchListView.h"
#include "gui/matching/SamplePreview.h"
#include "gui/matching/SampleTextGroup.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/widgets/ColourSwatch.h"
#include "gui/workspace/Workspace.h"
#include "support/PageParts.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>

using namespace glyphscope;
using namespace glyphscope::testing;

namespace {

QImage grabScreen(const QRect& area) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A line of lettering as a user would open it: black on white.
Bitmap lettering(const std::string& face, const std::u32string& text) {
    FontRegistry registry;
    TextRenderer renderer(registry);
    const LogicalFont font{face, pixelHeightForPoints(40), false, false};
    const TextExtent extent = renderer.extent(font, text);
    Bitmap picture(extent.width + 20, extent.height + 20);
    renderer.draw(picture.view(), 10, 10, font, text);
    return picture;
}

} // namespace

class RunPageScreenshot : public QObject {
    Q_OBJECT

private slots:
    void finishedSearchOnTheScreen() {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "run under xvfb-run");
        RunPageFolders folders;
        RunPageProgram run;
        TImageForm& form = run.form();
        RunPage& page = run.page();

        form.workspace().loadImage(lettering("Liberation Serif", U"Rag Font"), "", true);
        run.chooseSample(sampleDrawnFrom(kInstalledSerif, U'R'), U'R');
        testing::part<QTimer>(page, "PickTmr")->start();
        testing::part<SearchSettingsPanel>(page)->sepercentage->setValue(70);
        testing::part<FontSourceGroup>(page)->setSource(FontSource::Folders);
        run.find();
        QVERIFY(run.rows().rowCount() >= 3);
        QCOMPARE(run.rows().rows().front().path,
                 (folders.fonts() / "LiberationSerif-Regular.ttf").string());
        MatchListView& list = *testing::part<SampleTextGroup>(page)->ListView;
        list.selectRow(0);
        testing::part<SampleTextGroup>(page)->edsample->setText("Rag Font 123");

        // The colour under the cursor comes from the screen itself here.
        QLabel& picture = *testing::part<CompareImagePanel>(page)->imgcompare;
        const QPoint inside(picture.width() / 4, picture.height() / 2);
        QCursor::setPos(picture.mapToGlobal(inside));
        const QPoint onScreen = picture.mapToGlobal(inside);
        QTRY_COMPARE(testing::part<CompareImagePanel>(page)->MagPnl->colour().rgb(),
                     grabScreen(QRect(onScreen, QSize(1, 1))).pixel(0, 0));

        // No hint balloon over the picture in the shot.
        QCursor::setPos(form.frameGeometry().bottomRight() + QPoint(40, 40));
        QTest::qWait(300);
        form.hints->balloon().hideBalloon();
        form.BalloonHint1->hideBalloon();
        QTest::qWait(300);
        idle(); // the actions follow the selection when the window is idle
        const QRect window(form.mapToGlobal(QPoint(0, 0)), form.size());
        const QImage shot = grabScreen(window);
        // The preview shows the previewed face in black on white.
        QWidget& preview = *testing::part<SampleTextGroup>(page)->PaintBox2;
        const QImage previewShot =
            shot.copy(QRect(preview.mapTo(&form, QPoint(0, 0)), preview.size()));
        int ink = 0;
        for (int y = 0; y < previewShot.height(); ++y)
            for (int x = 0; x < previewShot.width(); ++x)
                ink += previewShot.pixel(x, y) == qRgb(0, 0, 0);
        QVERIFY2(ink > 200, qPrintable(QString::number(ink)));

        if (const QString path = qEnvironmentVariable("GLYPHSCOPE_SCREENSHOT"); !path.isEmpty())
            QVERIFY(shot.save(path));
    }
};

QTEST_MAIN(RunPageScreenshot)
#include "RunPageScreenshot.moc"
