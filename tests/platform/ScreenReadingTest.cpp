// Reading the screen, its windows and the cursor from a real X server (run under xvfb-run):
// a window of known pixels is put on the screen and read back.

#include "platform/CursorImage.h"
#include "platform/ScreenReader.h"
#include "platform/WindowQueries.h"
#include "support/KnownContentWindow.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <algorithm>

using namespace glyphscope;
using glyphscope::testing::KnownContentWindow;
using glyphscope::testing::knownPattern;

class ScreenReadingTest : public QObject {
    Q_OBJECT

private slots:
    // Fails the run at once when the screen cannot be read, so the later slots do not each fail
    // for that same reason.
    void initTestCase() { QVERIFY2(screen::canRead(), "run under xvfb-run on the xcb platform"); }

    void monitorsAreTheXScreen() {
        const auto monitors = screen::monitors();
        QCOMPARE(int(monitors.size()), 1);
        QVERIFY(monitors[0].primary);
        QCOMPARE(monitors[0].bounds.width, 1280);
        QCOMPARE(monitors[0].bounds.height, 1024);
        QCOMPARE(monitors[0].scale, 1.0);
    }

    void grabReturnsTheWindowsPixelsExactly() {
        KnownContentWindow window(knownPattern(160, 90), QPoint(300, 200));
        QVERIFY(window.showOnScreen());

        const auto whole = screen::grab(300, 200, 160, 90);
        QVERIFY(whole);
        QCOMPARE(whole->width, 160);
        QCOMPARE(whole->height, 90);
        // The grabbed ARGB words are wrapped as an RGB32 image without copying, so the comparison
        // with the window's picture checks every pixel value.
        const QImage read(reinterpret_cast<const uchar*>(whole->argb.data()), 160, 90,
                          QImage::Format_RGB32);
        QCOMPARE(read, window.picture());

        // A rectangle reaching off the screen: black outside, the screen's pixels inside.
        window.move(1280 - 40, 1024 - 30);
        // Gives the server time to carry out the move before the grab reads the screen.
        QTest::qWait(100);
        // The window now starts at (1240, 994), and the 50×40 rectangle reaches to (1290, 1034):
        // its last 10 columns and last 10 rows lie off the screen.
        const auto edge = screen::grab(1280 - 40, 1024 - 30, 50, 40);
        QVERIFY(edge);
        QCOMPARE(edge->argb[0], window.picture().pixel(0, 0));
        // Row 29, column 39 is the screen's last pixel (1279, 1023), which is still the window's.
        // Column 40 of that row and row 30 both fall off the screen and read as opaque black.
        QCOMPARE(edge->argb[29 * 50 + 39], window.picture().pixel(39, 29));
        QCOMPARE(edge->argb[29 * 50 + 40], 0xFF000000u);
        QCOMPARE(edge->argb[30 * 50 + 5], 0xFF000000u);

        // A zero or negative width or height gives no image at all.
        QVERIFY(!screen::grab(0, 0, 0, 10));
        QVERIFY(!screen::grab(0, 0, 10, -1));
    }

    void windowsAreFoundByPointAndByFocus() {
        KnownContentWindow window(knownPattern(200, 120), QPoint(500, 400));
        QVERIFY(window.showOnScreen());
        const auto id = screen::WindowId(window.winId());

        // The window covers x 500..699 and y 400..519, so x 499 is one column left of it.
        QCOMPARE(screen::windowAt(600, 450), std::optional<screen::WindowId>(id));
        QCOMPARE(screen::windowAt(499, 450) == std::optional<screen::WindowId>(id), false);
        const auto area = screen::windowArea(id);
        QVERIFY(area);
        QCOMPARE(area->x, 500);
        QCOMPARE(area->y, 400);
        QCOMPARE(area->width, 200);
        QCOMPARE(area->height, 120);
        QVERIFY(!screen::windowArea(0));

        window.activateWindow();
        // Activation reaches the server asynchronously, so the check polls until it matches or
        // times out.
        QTRY_COMPARE(screen::activeWindow(), std::optional<screen::WindowId>(id));
    }

    void cursorPositionAndPicture() {
        QCursor::setPos(321, 234);
        // The pointer warp is asynchronous too, hence the polling here as well.
        QTRY_COMPARE(screen::cursorPosition(), (std::optional<std::pair<int, int>>({321, 234})));
        const auto cursor = screen::currentCursor();
        QVERIFY(cursor);
        QCOMPARE(cursor->x, 321);
        QCOMPARE(cursor->y, 234);
        QVERIFY(cursor->width > 0 && cursor->height > 0);
        QCOMPARE(int(cursor->argb.size()), cursor->width * cursor->height);
        // The hot spot must lie inside the cursor's picture.
        QVERIFY(cursor->hotX < cursor->width && cursor->hotY < cursor->height);
        // Some pixel of the cursor is drawn.
        QVERIFY(std::any_of(cursor->argb.begin(), cursor->argb.end(),
                            [](std::uint32_t p) { return (p >> 24) != 0; }));
    }
};

QTEST_MAIN(ScreenReadingTest)
#include "ScreenReadingTest.moc"
