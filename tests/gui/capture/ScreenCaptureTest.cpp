// The capture component on a real X server (run under xvfb-run), with windows of known pixels
// on the screen.

#include "gui/capture/ASGScreenCapture.h"
#include "gui/capture/CapturePictures.h"
#include "support/CapturedPixels.h"
#include "support/KnownContentWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace glyphscope;
using glyphscope::testing::KnownContentWindow;
using glyphscope::testing::knownPattern;
using glyphscope::testing::samePixels;

class ScreenCaptureTest : public QObject {
    Q_OBJECT

    // A component that captures at once and leaves the windows alone.
    static void quick(TASGScreenCapture& capture) {
        // Auto is left as the component sets it; the tests that must keep the clipboard untouched
        // turn it off themselves.
        capture.Delay = 0;
        capture.Minimize = false;
    }

private slots:
    void windowByHandleIsItsRectangleWhateverCameBefore() {
        KnownContentWindow window(knownPattern(300, 200), QPoint(120, 140));
        QVERIFY(window.showOnScreen());
        TASGScreenCapture capture;
        quick(capture);
        capture.Auto = false;
        // A desktop capture comes first so that the window capture must not depend on anything an
        // earlier capture left behind.
        QVERIFY(capture.CaptureWholeDesktop());
        const auto picture = capture.CaptureObjectByHWND(screen::WindowId(window.winId()));
        QVERIFY(picture);
        QVERIFY(samePixels(*picture, window.picture()));
        // Captures come out as 32-bit BGR.
        QCOMPARE(picture->format(), Bitmap::Format::Bgr32);
        // The component keeps an equal copy of what it returned, reachable through lastPicture().
        QVERIFY(capture.lastPicture() == *picture);

        // The control's window is the one behind its top-left corner.
        const auto byControl = capture.CaptureObjectByTControlp(&window);
        QVERIFY(byControl && samePixels(*byControl, window.picture()));

        // Window id 0 gives no picture and a failure text in place of a silent null.
        QVERIFY(!capture.CaptureObjectByHWND(0));
        QVERIFY(!capture.failure().empty());
    }

    void desktopCapturesCoverTheScreenAndGoToTheClipboard() {
        KnownContentWindow window(knownPattern(64, 64), QPoint(0, 0));
        QVERIFY(window.showOnScreen());
        TASGScreenCapture capture;
        quick(capture);
        int events = 0;
        capture.OnCapture = [&events](TASGScreenCapture&) { ++events; };
        QApplication::clipboard()->clear();

        const auto whole = capture.CaptureWholeDesktop();
        QVERIFY(whole);
        QCOMPARE(whole->width(), 1280);
        QCOMPARE(whole->height(), 1024);
        QVERIFY(samePixels(whole->copyRect(0, 0, 64, 64), window.picture()));
        QCOMPARE(events, 1);
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(1280, 1024));

        // With only one monitor, number 5 falls back to the monitor under the mouse, which is the
        // whole 1280 x 1024 screen.
        capture.MonitorNum = 5; // no such monitor: the one under the mouse
        const auto monitor = capture.SpeedCaptureDesktop();
        QVERIFY(monitor && monitor->width() == 1280 && monitor->height() == 1024);
        QCOMPARE(events, 2);

        capture.Auto = false;
        QApplication::clipboard()->clear();
        // With Auto off the capture still returns its picture, but the cleared clipboard stays
        // empty.
        QVERIFY(capture.SpeedCaptureDesktop());
        QVERIFY(QApplication::clipboard()->image().isNull());
    }

    void activeWindowIsCapturedWithTheCursorEvenOutsideIt() {
        KnownContentWindow window(knownPattern(200, 100), QPoint(600, 500));
        QVERIFY(window.showOnScreen());
        window.activateWindow();
        QTRY_COMPARE(screen::activeWindow(), std::optional<screen::WindowId>(window.winId()));
        TASGScreenCapture capture;
        quick(capture);
        capture.Auto = false;
        const auto plain = capture.CaptureActiveWindow();
        QVERIFY(plain && samePixels(*plain, window.picture()));

        // The cursor drawn in: its hotspot at the mouse, also where part of it falls outside.
        capture.ShowCursor = true;
        // The window covers x 600 to 799, so the hotspot sits 195 pixels into it and the cursor's
        // image runs past its right edge; the left 150 columns must stay untouched.
        QCursor::setPos(795, 550);
        QTRY_COMPARE(QCursor::pos(), QPoint(795, 550));
        const auto withCursor = capture.CaptureActiveWindow();
        QVERIFY(withCursor);
        QCOMPARE(withCursor->width(), 200);
        QVERIFY(!samePixels(*withCursor, window.picture()));
        QVERIFY(samePixels(withCursor->copyRect(0, 0, 150, 100), window.picture(),
                           QRect(0, 0, 150, 100)));
    }

    void minimisedWindowsComeBack() {
        QWidget main;
        main.setGeometry(900, 100, 200, 150);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        TASGScreenCapture capture;
        // Minimize keeps the component's own setting; whatever it hides during the capture must be
        // back, visible and not minimised, afterwards.
        capture.Delay = 10;
        capture.Auto = false;
        QVERIFY(capture.CaptureWholeDesktop());
        QVERIFY(main.isVisible());
        QVERIFY(!main.isMinimized());
    }
};

QTEST_MAIN(ScreenCaptureTest)
#include "ScreenCaptureTest.moc"
