// The real program on a real X server (run under xvfb-run): its window appears at its first
// start place with the introduction page drawn. Saves the window as a screenshot where
// GLYPHSCOPE_SCREENSHOT says.

#include "AppTestSupport.h"
#include "app/SingleInstance.h"

#include <QGuiApplication>
#include <QImage>
#include <QLocalServer>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTest>

using namespace glyphscope;

namespace {

// Where a first start places the window and how large its client area is; there is no
// window manager to move it or add a frame.
const QRect kFirstStartWindow(100, 100, 980, 725);

QImage grabScreen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

struct Content {
    int colours = 0;            // distinct colours inside the window
    double background = 0;      // share of pixels of the screen's background colour
    bool orangePicture = false; // the drawn example of raw lettering is there
};

Content contentOf(const QImage& screen) {
    const QRgb root = screen.pixel(5, 5);
    const QImage window = screen.copy(kFirstStartWindow);
    QSet<QRgb> colours;
    qint64 backgroundPixels = 0;
    Content c;
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            const QRgb p = window.pixel(x, y);
            colours.insert(p);
            backgroundPixels += p == root;
            c.orangePicture |=
                qRed(p) > 220 && qGreen(p) > 110 && qGreen(p) < 220 && qBlue(p) < 130;
        }
    }
    c.colours = int(colours.size());
    c.background = double(backgroundPixels) / (window.width() * window.height());
    return c;
}

} // namespace

class RealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowShowsTheIntroductionPage() {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "run under xvfb-run");
        testing::TempHome home;
        const QImage empty = grabScreen();
        QVERIFY(contentOf(empty).colours <= 2); // nothing on the screen yet

        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(GLYPHSCOPE_EXECUTABLE, {});
        QVERIFY(program.waitForStarted());

        // Wait until two grabs in a row show the same, drawn window.
        QImage shot;
        QImage previous;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                previous = shot;
                shot = grabScreen();
                return contentOf(shot).orangePicture && shot == previous;
            }(),
            60000);
        QCOMPARE(program.state(), QProcess::Running);

        const Content content = contentOf(shot);
        QVERIFY2(content.colours >= 32, qPrintable(QString::number(content.colours)));
        QVERIFY2(content.background < 0.05, qPrintable(QString::number(content.background)));
        // Outside the window the screen stays as it was.
        const QPoint outside = kFirstStartWindow.bottomRight() + QPoint(20, 20);
        QCOMPARE(shot.pixel(outside), empty.pixel(outside));

        if (const QString path = qEnvironmentVariable("GLYPHSCOPE_SCREENSHOT"); !path.isEmpty())
            QVERIFY(shot.copy(kFirstStartWindow).save(path));

        program.kill();
        program.waitForFinished(10000);
        QLocalServer::removeServer(SingleInstance::serverName());
    }
};

QTEST_MAIN(RealWindowTest)
#include "RealWindowTest.moc"
