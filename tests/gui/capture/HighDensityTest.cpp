// Captures on a screen scaled by two (run under xvfb-run with QT_SCALE_FACTOR=2): the overlay
// works in window coordinates, the pictures come in the screen's own pixels.

#include "gui/capture/ASGScreenCapture.h"
#include "platform/ScreenReader.h"
#include "support/KnownContentWindow.h"
#include "support/OverlayDriver.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace glyphscope;
using glyphscope::testing::KnownContentWindow;
using glyphscope::testing::knownPattern;
using glyphscope::testing::OverlayDriver;

class HighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void dragGivesTheScreensOwnPixels() {
        // Both checks must hold before the pixel comparison means anything: Qt reports a device
        // pixel ratio of two, and the first monitor from the screen reader is 1280 pixels wide.
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
        QCOMPARE(screen::monitors().front().bounds.width, 1280);
        KnownContentWindow window(knownPattern(300, 200), QPoint(0, 0));
        QVERIFY(window.showOnScreen());
        TASGScreenCapture capture;
        capture.Delay = 100;
        capture.Minimize = false;
        capture.Auto = false;
        OverlayDriver driver([](capture::CaptureOverlay& o, OverlayDriver& d) {
            // The drag spans 100 x 50 in window coordinates from (30, 40); at a ratio of two that
            // becomes 200 x 100 screen pixels starting at (60, 80), which is the area grabbed
            // below for comparison.
            d.drag(o, {30, 40}, {130, 90});
        });
        const auto picture = capture.CaptureSelection();
        QVERIFY(picture);
        QCOMPARE(picture->width(), 200);
        QCOMPARE(picture->height(), 100);
        const auto screen = screen::grab(60, 80, 200, 100);
        QVERIFY(screen);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                // The grabbed rows are 200 pixels wide, one packed ARGB word each; the shifts take
                // out red, green and blue to build the expected colour, and alpha is dropped.
                const std::uint32_t p = screen->argb[std::size_t(y) * 200 + x];
                QCOMPARE(picture->pixel(x, y), rgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
            }
    }
};

QTEST_MAIN(HighDensityTest)
#include "HighDensityTest.moc"
