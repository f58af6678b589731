// The selection overlays on a real X server (run under xvfb-run): a user's drags, strokes and
// clicks over the still picture of a screen that shows windows of known pixels.

#include "engine/capture/MarchingFrame.h"
#include "gui/capture/ASGScreenCapture.h"
#include "gui/capture/CaptureRectForm.h"
#include "support/CapturedPixels.h"
#include "support/KnownContentWindow.h"
#include "support/OverlayDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScreen>
#include <QTest>

using namespace glyphscope;
using namespace glyphscope::capture;
using glyphscope::testing::KnownContentWindow;
using glyphscope::testing::knownPattern;
using glyphscope::testing::OverlayDriver;
using glyphscope::testing::samePixels;

namespace {

// The screen's top-left 400 x 300 pixels show the known pattern.
QImage screenPattern() {
    // A fresh copy on each call; the comparisons depend on window_ showing this same pattern at
    // the screen's origin.
    return knownPattern(400, 300);
}

// The settings of the crop instance: the delay lets windows redraw what the last overlay and
// its hint covered before the screen is read again.
void quick(TASGScreenCapture& capture) {
    // Auto off keeps captures away from the clipboard and the capture event, which the tests that
    // check those turn back on.
    capture.Delay = 100;
    capture.Minimize = false;
    capture.Auto = false;
}

// A white picture with a black 40 x 30 block at (150, 120).
QImage blockPicture() {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The block covers columns 150 to 189 and rows 120 to 149.
    for (int y = 120; y < 150; ++y)
        for (int x = 150; x < 190; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

// The frame's colours along its first edge as letters, R red and W white.
QString frameColours(const QImage& shown, int x1, int y, int count) {
    QString s;
    for (int i = 0; i < count; ++i) {
        const QRgb p = shown.pixel(x1 + i, y);
        // Any other colour, such as a blended edge, becomes '?', so it can never match an expected
        // string.
        s += p == qRgb(255, 0, 0) ? 'R' : p == qRgb(255, 255, 255) ? 'W' : '?';
    }
    return s;
}

} // namespace

class OverlaysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The window stays up for every test, so screenPattern() can stand for the screen's
        // top-left; a test that shows another window there relies on it only while that window
        // lives.
        window_ = std::make_unique<KnownContentWindow>(screenPattern(), QPoint(0, 0));
        QVERIFY(window_->showOnScreen());
    }

    void draggedRectangleGivesExactlyThosePixels() {
        TASGScreenCapture capture;
        quick(capture);
        // With Auto on, the capture fires OnCapture once and puts its picture on the clipboard,
        // both checked below.
        capture.Auto = true;
        int events = 0;
        capture.OnCapture = [&events](TASGScreenCapture&) { ++events; };
        OverlayDriver driver([](CaptureOverlay& o, OverlayDriver& d) {
            // From (30, 40) to (130, 90) the selection covers columns 30 to 129 and rows 40 to 89,
            // that is 100 x 50.
            d.drag(o, {30, 40}, {130, 90});
        });
        const auto picture = capture.CaptureSelection();
        QVERIFY(picture);
        QVERIFY(samePixels(*picture, screenPattern(), QRect(30, 40, 100, 50)));
        QCOMPARE(events, 1);
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(100, 50));
    }

    void dragUpAndLeftWithItsSizeHint() {
        TASGScreenCapture capture;
        quick(capture);
        QString hint;
        OverlayDriver driver([&hint](CaptureOverlay& o, OverlayDriver& d) {
            d.move(o, {200, 150});
            d.press(o, {200, 150});
            // Before any movement the hint shows the press point itself.
            QCOMPARE(o.hintText(), QString("200 x 150 pixels"));
            d.move(o, {150, 120});
            d.move(o, {100, 100});
            // Dragging up and left to (100, 100) gives 200 - 100 = 100 wide and 150 - 100 = 50
            // high, and the rectangle is turned so that it starts at (100, 100).
            hint = o.hintText();
            d.release(o, {100, 100});
        });
        const auto picture = capture.CaptureSelection();
        QVERIFY(picture);
        QCOMPARE(hint, QString("100 x 50 pixels")); // width first, as the status bar reads
        QVERIFY(samePixels(*picture, screenPattern(), QRect(100, 100, 100, 50)));
    }

    void rightButtonRestartsTheSelection() {
        TASGScreenCapture capture;
        quick(capture);
        OverlayDriver driver([](CaptureOverlay& o, OverlayDriver& d) {
            d.press(o, {10, 10});
            d.move(o, {50, 50});
            // The left button is still down, so the selection and the overlay must survive this
            // release.
            d.release(o, {50, 50}, Qt::RightButton); // another button's release does nothing
            QVERIFY(o.isVisible());
            // The right click drops the half-made selection from (10, 10); the next left press
            // starts a new one, 80 - 60 = 20 wide and 95 - 70 = 25 high.
            d.press(o, {60, 70}, Qt::RightButton);
            d.release(o, {60, 70}, Qt::RightButton);
            QVERIFY(o.isVisible());
            d.press(o, {60, 70});
            d.move(o, {80, 95});
            d.release(o, {80, 95});
        });
        const auto picture = capture.CaptureSelection();
        QVERIFY(picture);
        QVERIFY(samePixels(*picture, screenPattern(), QRect(60, 70, 20, 25)));
    }

    void clickWithoutDragIsEmptyAndAClosedOverlayIsNothing() {
        TASGScreenCapture capture;
        quick(capture);
        {
            OverlayDriver driver([](CaptureOverlay& o, OverlayDriver& d) {
                d.press(o, {77, 77});
                d.release(o, {77, 77});
            });
            const auto picture = capture.CaptureSelection();
            QVERIFY(picture);
            // A click without movement gives a picture that exists but is empty, which differs
            // from the null that a cancel gives.
            QVERIFY(picture->empty());
        }
        {
            // With Minimize on, this also checks that the windows come back unminimised when the
            // user cancels.
            capture.Minimize = true;
            OverlayDriver driver([](CaptureOverlay& o, OverlayDriver&) { o.close(); });
            // Closing the overlay cancels: no picture and no failure text, so callers can tell a
            // cancel from an error.
            QVERIFY(!capture.CaptureSelection());
            QVERIFY(capture.failure().empty());
            QVERIFY(window_->isVisible() && !window_->isMinimized());
        }
    }

    void marchingFrameShowsItsFirstPhases() {
        TASGScreenCapture capture;
        quick(capture);
        QSet<int> seen;
        OverlayDriver driver([&seen](CaptureOverlay& o, OverlayDriver& d) {
            // The selection overlay is a TCaptureRectForm, whose phase() tells which step of the
            // frame's animation is showing.
            auto& rect = static_cast<TCaptureRectForm&>(o);
            d.press(o, {20, 30});
            d.move(o, {220, 130});
            // Whatever phase the frame is at, the screen shows its pattern; watch until the
            // first two phases have been seen.
            const QHash<int, QString> expected{{128, "WWWWWRRRWWWWWRRR"},
                                               {32, "RRWWWWWRRRWWWWWR"},
                                               {8, "RRRRWWWWWRRRWWWW"},
                                               {2, "WRRRWWWWWRRRWWWW"}};
            // The frame moves with time, so this polls for up to 5000 ms; a phase counts only when
            // a grab taken just after reading it shows that phase's colours, since the phase can
            // move on between the two.
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    const int phase = rect.phase();
                    const QImage shown = o.grab().toImage().convertToFormat(QImage::Format_RGB32);
                    // A phase missing from the table gives an empty string, which never equals the
                    // 16 letters read.
                    if (frameColours(shown, 20, 30, 16) == expected.value(phase))
                        seen.insert(phase);
                    return seen.contains(128) && seen.contains(32);
                }(),
                5000);
            // Off the frame the still picture shows.
            const QImage shown = o.grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The point (100, 80) lies inside the selection from (20, 30) to (220, 130), away from
            // its edges, so the picture there must be unchanged.
            QCOMPARE(shown.pixel(100, 80), screenPattern().pixel(100, 80));
            // The screen as the user sees it, frame and size hint, where the caller asks.
            const QByteArray screenshot = qgetenv("GLYPHSCOPE_SCREENSHOT");
            if (!screenshot.isEmpty())
                QVERIFY(o.screen()->grabWindow(0, 0, 0, 320, 220).save(screenshot));
            d.release(o, {220, 130});
        });
        QVERIFY(capture.CaptureSelection());
        QVERIFY(seen.contains(128) && seen.contains(32));
    }

    void freehandStrokeGivesTheBoxWhiteOutside() {
        KnownContentWindow block(blockPicture(), QPoint(0, 0));
        QVERIFY(block.showOnScreen());
        TASGScreenCapture capture;
        quick(capture);
        capture.ShowHint = false;
        capture.Auto = true;
        QApplication::clipboard()->clear();
        bool hintShown = false;
        OverlayDriver driver([&hintShown](CaptureOverlay& o, OverlayDriver& d) {
            // A diamond round the block, from its top corner clockwise and back.
            d.press(o, {170, 95});
            // The diamond's corners are (170, 95), (215, 135), (170, 175) and (125, 135), so its
            // box runs from x 125 to 215 and from y 95 to 175, that is 90 x 80.
            for (const QPoint p : {QPoint(170, 95), QPoint(215, 135), QPoint(170, 175),
                                   QPoint(125, 135), QPoint(170, 95), QPoint(170, 96)})
                d.move(o, p);
            // ShowHint is off, so the hint must stay hidden while the stroke is drawn.
            hintShown = o.hintVisible();
            d.release(o, {170, 96});
        });
        const auto picture = capture.CapturePolygon();
        QVERIFY(picture);
        QVERIFY(!hintShown);
        QCOMPARE(picture->width(), 90);
        QCOMPARE(picture->height(), 80);
        // The block is there where it was, relative to the box at (125, 95).
        QVERIFY(
            samePixels(picture->copyRect(25, 25, 40, 30), blockPicture(), QRect(150, 120, 40, 30)));
        // Box pixel (2, 2) is screen point (127, 97) and (87, 77) is (212, 172); both lie outside
        // the diamond, so they are filled white.
        QCOMPARE(picture->pixel(2, 2), kWhite);
        QCOMPARE(picture->pixel(87, 77), kWhite);
        // The clipboard was cleared first and Auto is on, so an empty clipboard shows that the
        // polygon capture does not copy to it.
        QVERIFY2(QApplication::clipboard()->image().isNull(), "the polygon stays off it");

        OverlayDriver vertical([](CaptureOverlay& o, OverlayDriver& d) {
            // A straight vertical stroke encloses no area, so the capture returns a picture that
            // is empty.
            d.press(o, {50, 20});
            for (int y = 20; y <= 200; y += 20)
                d.move(o, {50, y});
            d.release(o, {50, 200});
        });
        const auto line = capture.CapturePolygon();
        QVERIFY(line && line->empty());
    }

    void fixedFramesKeepTheirSize() {
        TASGScreenCapture capture;
        quick(capture);
        OverlayDriver nearEdge([](CaptureOverlay& o, OverlayDriver& d) {
            // The click is ten pixels from the right edge of the 1280-wide screen, yet the icon
            // must still come out a full 32 x 32.
            d.move(o, {1270, 500});
            d.press(o, {1270, 500});
            d.release(o, {1270, 500});
        });
        const auto icon = capture.CaptureIcon();
        QVERIFY(icon);
        QCOMPARE(icon->width(), 32);
        QCOMPARE(icon->height(), 32);

        OverlayDriver placed([](CaptureOverlay& o, OverlayDriver& d) {
            // The sized frame's top-left follows the mouse, so the click at (40, 50) selects (40,
            // 50) to (110, 95).
            d.move(o, {40, 50});
            d.press(o, {40, 50});
            d.release(o, {40, 50});
        });
        const auto sized = capture.CaptureSpecificSizeSelection(70, 45);
        QVERIFY(sized);
        // The component keeps the size that was requested.
        QCOMPARE(capture.requestedWidth(), 70);
        QVERIFY(samePixels(*sized, screenPattern(), QRect(40, 50, 70, 45)));
    }

    void desktopWithTheCursorWaitsForTheUsersClick() {
        TASGScreenCapture capture;
        quick(capture);
        capture.ShowCursor = true;
        QString prompt;
        OverlayDriver driver([&prompt](CaptureOverlay& o, OverlayDriver& d) {
            // The prompt window is found by its title, and its Label2 holds the instruction shown
            // to the user.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == "Position Mouse")
                    prompt = w->findChild<QLabel*>("Label2")->text();
            d.move(o, {100, 100});
            // This right-button release counts as the user's click and ends the wait; the cursor
            // is drawn at (100, 100).
            d.release(o, {100, 100}, Qt::RightButton);
        });
        const auto picture = capture.CaptureDesktop();
        QVERIFY(picture);
        QVERIFY(prompt.startsWith("Position the mouse cursor then click"));
        // The whole screen, 1280 x 1024.
        QCOMPARE(picture->width(), 1280);
        QCOMPARE(picture->height(), 1024);
        // The cursor sits on the still picture at the mouse; elsewhere the picture is the screen.
        QVERIFY(
            !samePixels(picture->copyRect(90, 90, 40, 40), screenPattern(), QRect(90, 90, 40, 40)));
        // The top-left 80 x 80 lies away from the cursor, so it must equal the screen.
        QVERIFY(samePixels(picture->copyRect(0, 0, 80, 80), screenPattern(), QRect(0, 0, 80, 80)));
    }

    void clickedWindowIsCutFromTheStillPicture() {
        // Mirrored, the window's pixels differ from the pattern behind it, so an exact match shows
        // that only the window was cut out.
        KnownContentWindow other(knownPattern(150, 100).mirrored(true, false), QPoint(600, 400));
        QVERIFY(other.showOnScreen());
        TASGScreenCapture capture;
        quick(capture);
        OverlayDriver driver([](CaptureOverlay& o, OverlayDriver& d) {
            d.move(o, {650, 450});
            d.press(o, {650, 450});
            d.release(o, {650, 450});
        });
        const auto picture = capture.CaptureObject();
        QVERIFY(picture);
        QVERIFY(samePixels(*picture, other.picture()));
    }

private:
    // Holds the pattern window for the whole test case; see initTestCase.
    std::unique_ptr<KnownContentWindow> window_;
};

QTEST_MAIN(OverlaysTest)
#include "OverlaysTest.moc"
