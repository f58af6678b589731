// Two real processes of the program: the second start hands over to the first and ends.

#include "app/SingleInstance.h"

#include "AppTestSupport.h"
#include "app/CommandLine.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <future>

using namespace glyphscope;

namespace {

// True only when a server listens under name and accepts within 200 ms. It serves both to prove no
// instance is up and, polled, to wait for one to start.
bool acceptsConnections(const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(name);
    return socket.waitForConnected(200);
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void secondStartHandsOverAndEnds() {
        testing::TempHome home; // both processes inherit the same per-user folders
        const QString name = SingleInstance::serverName();
        // Nothing listens yet, so a later successful connection can only come from the started
        // process.
        QVERIFY(!acceptsConnections(name));

        QProcess first;
        first.setProcessChannelMode(QProcess::ForwardedChannels);
        first.start(GLYPHSCOPE_EXECUTABLE, {});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(acceptsConnections(name), 30000);

        QProcess second;
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        // Started with a picture, the second process must end on its own with exit code 0 while
        // the first keeps running.
        second.start(GLYPHSCOPE_EXECUTABLE, {"picture.png"});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        first.kill();
        QVERIFY(first.waitForFinished(10000));
        QLocalServer::removeServer(name);

        // With the first gone, its left-over socket does not stop a new start.
        QProcess third;
        third.start(GLYPHSCOPE_EXECUTABLE, {});
        QVERIFY(third.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(acceptsConnections(name), 30000);
        // Still running after its server accepts connections: the third process became the running
        // instance instead of handing over.
        QCOMPARE(third.state(), QProcess::Running);
        third.kill();
        third.waitForFinished(10000);
        QLocalServer::removeServer(name);
    }

    void picturesReachTheRunningInstanceAsAbsolutePaths() {
        testing::TempHome home;
        // The program name is dropped, a relative name becomes absolute against the current
        // directory, and an absolute path is kept as is.
        const QStringList pictures =
            picturesFromCommandLine({"glyphscope", "lettering.png", "/data/sign.jpg"});
        QCOMPARE(pictures, QStringList({QDir::current().absoluteFilePath("lettering.png"),
                                        "/data/sign.jpg"}));

        SingleInstance running;
        QVERIFY(running.listen());
        // The spy records every secondStart emission together with its arguments.
        QSignalSpy handedOver(&running, &SingleInstance::secondStart);
        // The later start blocks on its socket; the running instance answers from its loop.
        std::future<bool> later = std::async(std::launch::async, [&pictures] {
            return SingleInstance().handOffToRunningInstance(pictures);
        });
        QTRY_COMPARE(handedOver.count(), 1);
        QVERIFY(later.get());
        // The first argument of the only emission is the picture list, unchanged.
        QCOMPARE(handedOver.first().first().toStringList(), pictures);
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
