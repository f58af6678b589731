// Two real processes of the program: the second start hands over to the first and ends.

#include "app/SingleInstance.h"

#include "AppTestSupport.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

using namespace glyphscope;

namespace {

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
        QVERIFY(!acceptsConnections(name));

        QProcess first;
        first.setProcessChannelMode(QProcess::ForwardedChannels);
        first.start(GLYPHSCOPE_EXECUTABLE, {});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(acceptsConnections(name), 30000);

        QProcess second;
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        second.start(GLYPHSCOPE_EXECUTABLE, {"--ignored", "picture.png"});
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
        QCOMPARE(third.state(), QProcess::Running);
        third.kill();
        third.waitForFinished(10000);
        QLocalServer::removeServer(name);
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
