// The image page in a real X server (run under xvfb-run): the magnifier reads the screen under
// the cursor, and the page with a sample cropped from a shipped picture is saved as a
// screenshot where GLYPHSCOPE_SCREENSHOT says.

#include "ImagePageTestSupport.h"
#include "engine/imaging/ImageLoader.h"
#include "gui/imaging/Magnifier.h"
#include "support/PageParts.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

using namespace glyphscope;
using glyphscope::testing::idle;
using glyphscope::testing::ImagePageRun;

class ImagePageScreenTest : public QObject {
    Q_OBJECT

private slots:
    void magnifierReadsTheScreenAndThePageIsPictured() {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "run under xvfb-run");
        ImagePageRun run;
        run.form().move(0, 0);
        QVERIFY(QTest::qWaitForWindowExposed(&run.form()));
        const std::string path = ImagePageRun::samplePath("sample_brown.bmp").toStdString();
        run.page().takeNewPicture(LoadImageAsBitmap(path), path, true);
        QTest::mouseClick(run.tools().btninvert, Qt::LeftButton);
        QTest::mouseMove(run.tools().btnminus);
        QTest::mouseClick(run.tools().btnminus, Qt::LeftButton);
        QTest::mouseClick(run.tools().btnCropchars, Qt::LeftButton);
        QCOMPARE(run.cropped().thumb->count(), 5);
        idle();

        // The page as a user sees it after cropping: the first character is selected.
        const QByteArray screenshot = qgetenv("GLYPHSCOPE_SCREENSHOT");
        if (!screenshot.isEmpty()) {
            idle();
            QVERIFY(run.form().grab().save(QString::fromLocal8Bit(screenshot)));
        }

        // The magnifier on the default image: the colour under the cursor comes from the screen.
        PictureView* image1 = testing::part<PictureView>(run.page(), "Image1");
        const QPoint spot(12, 12);
        QCursor::setPos(image1->mapToGlobal(spot));
        QTRY_COMPARE(QCursor::pos(), image1->mapToGlobal(spot));
        QTest::mousePress(image1, Qt::RightButton, {}, spot);
        Magnifier& magnifier = *testing::part<Magnifier>(run.page());
        QVERIFY(magnifier.isVisible());
        const Colour expected = run.images().defaultImage.pixel(spot.x(), spot.y());
        const QColor colour(redOf(expected), greenOf(expected), blueOf(expected));
        QTRY_COMPARE(magnifier.MemPix, colour);
        QVERIFY(!magnifier.Image2->pixmap().isNull());

        QTest::mouseRelease(image1, Qt::RightButton, {}, spot);
        QVERIFY(!magnifier.isVisible());
    }
};

QTEST_MAIN(ImagePageScreenTest)
#include "ImagePageScreenTest.moc"
