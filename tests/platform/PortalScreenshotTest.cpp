// The desktop portal's screenshot request on a private session bus (run under
// dbus-run-session), answered by a stand-in portal process.

#include "platform/PortalScreenshot.h"

#include "support/KnownContentWindow.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

using namespace glyphscope;

namespace {

// The stand-in portal, running until the test case ends.
class StandIn {
public:
    explicit StandIn(const QString& mode) {
        process_.start(GLYPHSCOPE_PORTAL_STAND_IN, {mode});
        process_.waitForStarted();
    }
    ~StandIn() {
        process_.kill();
        process_.waitForFinished();
    }
    bool registered() const {
        // qWaitFor keeps processing events and polls until the name is registered or its default
        // timeout passes.
        return QTest::qWaitFor([] {
            return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                "org.freedesktop.portal.Desktop");
        });
    }

private:
    QProcess process_;
};

} // namespace

class PortalScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test slot: all of them need a session bus.
    void initTestCase() {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    }

    void withoutPortalThereIsNoPicture() {
        QVERIFY(!screen::portalAvailable());
        const auto answer = screen::portalScreenshot(2000);
        QVERIFY(!answer.picture);
        QVERIFY(!answer.failure.empty());
    }

    void grantedScreenshotGivesThePortalsPicture() {
        StandIn portal("grant");
        QVERIFY(portal.registered());
        QVERIFY(screen::portalAvailable());
        const auto answer = screen::portalScreenshot(20000);
        QVERIFY2(answer.picture, answer.failure.c_str());
        QCOMPARE(answer.picture->width, 64);
        QCOMPARE(answer.picture->height, 48);
        const QImage read(reinterpret_cast<const uchar*>(answer.picture->argb.data()), 64, 48,
                          QImage::Format_RGB32);
        QCOMPARE(read, glyphscope::testing::knownPattern(64, 48));
    }

    void refusedScreenshotSaysSo() {
        StandIn portal("refuse");
        QVERIFY(portal.registered());
        const auto answer = screen::portalScreenshot(20000);
        QVERIFY(!answer.picture);
        // A response code other than 0 gives exactly this message.
        QCOMPARE(QString::fromStdString(answer.failure),
                 QString("The screenshot was refused or cancelled."));
    }
};

QTEST_MAIN(PortalScreenshotTest)
#include "PortalScreenshotTest.moc"
