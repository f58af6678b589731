// A capture where the program may not read the screen itself (the offscreen platform stands in
// for a Wayland session), on a private session bus (run under dbus-run-session) whose stand-in
// desktop portal answers with a picture of known pixels: the overlay runs on that picture.

#include "engine/capture/ScreenSource.h"
#include "engine/common/Messages.h"
#include "gui/capture/ASGScreenCapture.h"
#include "support/CapturedPixels.h"
#include "support/KnownContentWindow.h"
#include "support/OverlayDriver.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>

using namespace glyphscope;
using glyphscope::testing::knownPattern;
using glyphscope::testing::OverlayDriver;
using glyphscope::testing::samePixels;

class PortalCaptureTest : public QObject {
    Q_OBJECT

    static void quick(TASGScreenCapture& capture) {
        capture.Delay = 0;
        capture.Minimize = false;
        capture.Auto = false;
    }

private slots:
    void withoutPortalNothingIsCapturedAndTheUserIsTold() {
        QCOMPARE(capture::ScreenSource::forSession().access(), capture::ScreenAccess::None);
        TASGScreenCapture capture;
        quick(capture);
        QVERIFY(!capture.CaptureSelection());
        QCOMPARE(capture.failure(), std::string(messageText(MessageId::ScreenUnreadable)));
    }

    void selectionIsDrawnOnThePortalsPicture() {
        QProcess portal;
        portal.start(GLYPHSCOPE_PORTAL_STAND_IN, {"grant"});
        QVERIFY(portal.waitForStarted());
        QTRY_VERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(
            "org.freedesktop.portal.Desktop"));
        QCOMPARE(capture::ScreenSource::forSession().access(), capture::ScreenAccess::Portal);

        TASGScreenCapture capture;
        quick(capture);
        OverlayDriver driver([](capture::CaptureOverlay& o, OverlayDriver& d) {
            d.drag(o, {10, 8}, {50, 40});
        });
        const auto picture = capture.CaptureSelection();
        QVERIFY2(picture, capture.failure().c_str());
        QVERIFY(samePixels(*picture, knownPattern(64, 48), QRect(10, 8, 40, 32)));
        portal.kill();
        portal.waitForFinished();
    }
};

QTEST_MAIN(PortalCaptureTest)
#include "PortalCaptureTest.moc"
