// The capture's screen source and cursor drawing on a real X server (run under xvfb-run), with
// a window of known pixels on the screen.

#include "engine/capture/ScreenSource.h"

#include "engine/common/Messages.h"
#include "support/KnownContentWindow.h"

#include <QApplication>
#include <QCursor>
#include <QTest>

using namespace glyphscope;
using namespace glyphscope::capture;
using glyphscope::testing::KnownContentWindow;
using glyphscope::testing::knownPattern;

namespace {

// Two pictures match only when their sizes agree and each pixel's red, green and blue agree; alpha
// is not compared.
bool samePixels(const Bitmap& bitmap, const QImage& image) {
    if (bitmap.width() != image.width() || bitmap.height() != image.height())
        return false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (bitmap.pixel(x, y) != rgb(qRed(p), qGreen(p), qBlue(p)))
                return false;
        }
    return true;
}

} // namespace

class ScreenSourceTest : public QObject {
    Q_OBJECT

private slots:
    void sessionReadsTheScreenDirectly() {
        ScreenSource source = ScreenSource::forSession();
        QCOMPARE(source.access(), ScreenAccess::Direct);
        QCOMPARE(monitorRects(), (std::vector<Rect>{{0, 0, 1280, 1024}}));
        QCOMPARE(primaryMonitor(), 0);

        KnownContentWindow window(knownPattern(120, 80), QPoint(40, 60));
        QVERIFY(window.showOnScreen());
        // The read rectangle's corners are (40, 60) and (160, 140), the 120 x 80 window placed at
        // (40, 60), so the picture should hold exactly the window's known pixels.
        const auto picture = source.read({40, 60, 160, 140});
        QVERIFY(picture);
        QCOMPARE(picture->format(), Bitmap::Format::Bgr32);
        QVERIFY(samePixels(*picture, window.picture()));
        QVERIFY(source.failure().empty());
    }

    void withoutAccessNothingIsReadAndTheUserIsTold() {
        ScreenSource none(ScreenAccess::None);
        QVERIFY(!none.read({0, 0, 10, 10}));
        QCOMPARE(none.failure(), std::string(messageText(MessageId::ScreenUnreadable)));
    }

    void cursorIsDrawnAtItsHotspotUnlessNearTheEdges() {
        KnownContentWindow window(knownPattern(200, 150), QPoint(300, 300));
        QVERIFY(window.showOnScreen());
        ScreenSource source = ScreenSource::forSession();
        // Corners (300, 300) and (500, 450) cover the 200 x 150 window; later cursor checks
        // compare copies against this picture without the cursor.
        const Bitmap clean = *source.read({300, 300, 500, 450});

        QCursor::setPos(400, 375);
        // The pointer move may not have reached the server yet, so the position is polled until it
        // reads back.
        QTRY_COMPARE(cursorPosition(), (Point{400, 375}));
        Bitmap withCursor = clean;
        // The origin {300, 300} puts the screen point (400, 375) at (100, 75), the middle of the
        // picture.
        QVERIFY(drawCursor(withCursor, {300, 300}, true));
        QVERIFY(!(withCursor == clean));
        // Only pixels near the mouse change; far corners stay.
        QCOMPARE(withCursor.pixel(0, 0), clean.pixel(0, 0));
        QCOMPARE(withCursor.pixel(199, 149), clean.pixel(199, 149));

        // 10 pixels from the right edge: left out with the bounds check, drawn without it.
        QCursor::setPos(490, 375);
        // Screen x 490 lies at picture x 190; with a width of 200, the bounds check in
        // CaptureGeometryTest already refuses x 184, so this cursor is left out.
        QTRY_COMPARE(cursorPosition(), (Point{490, 375}));
        Bitmap nearEdge = clean;
        QVERIFY(!drawCursor(nearEdge, {300, 300}, true));
        QVERIFY(nearEdge == clean);
        QVERIFY(drawCursor(nearEdge, {300, 300}, false));
        QVERIFY(!(nearEdge == clean));
    }
};

// The moc include supplies the code for a Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(ScreenSourceTest)
#include "ScreenSourceTest.moc"
