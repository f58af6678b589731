// The three database windows on a real X server (run under xvfb-run), each as a user meets it:
// the wizard after an add, the recovery window naming a file, the filter's summary page. Each
// is grabbed from the screen and saved where GLYPHSCOPE_SCREENSHOTS says.

#include "engine/fontdb/BuildMarker.h"
#include "engine/fontdb/DatabaseFile.h"
#include "gui/fontdb/DatabaseErrorForm.h"
#include "gui/fontdb/DatabaseForm.h"
#include "gui/fontdb/FormFilter.h"
#include "gui/workspace/Workspace.h"
#include "support/MessageBoxScript.h"
#include "support/PageParts.h"
#include "support/TempFolder.h"
#include "support/TempHome.h"
#include "support/TestPageHost.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace glyphscope;
namespace fs = std::filesystem;

namespace {

// Grabs the window from the screen, checks it is not blank and saves it.
void saveScreenshot(QWidget& window, const char* name) {
    // Waits for exposure, then 200 ms more so that painting completes before the screen is read.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(200);
    // frameGeometry() includes the window manager's frame, and grabbing window 0 reads that area
    // straight off the screen.
    const QRect area = window.frameGeometry();
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                            .toImage();
    QSet<QRgb> colours;
    // Sampling every fourth pixel is enough: a window that was not painted shows only a few
    // colours, far from the more than 8 required.
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4)
            colours.insert(shot.pixel(x, y));
    QVERIFY2(colours.size() > 8, "the window is blank");
    const QByteArray folder = qgetenv("GLYPHSCOPE_SCREENSHOTS");
    if (!folder.isEmpty())
        QVERIFY(shot.save(QString::fromUtf8(folder) + "/" + name));
}

} // namespace

class DatabaseWindowsScreenshot : public QObject {
    Q_OBJECT

private slots:
    void windowsOnTheScreen() {
        // Grabbing from the screen needs a real X server; other platforms give nothing to read.
        QVERIFY2(QGuiApplication::platformName() == "xcb", "run under xvfb-run");
        testing::TempHome home;
        testing::TempFolder folder;
        Workspace workspace;
        // The database file lives in the temporary folder, so the run leaves the user's own
        // database alone.
        workspace.setDatabase(std::make_unique<DatabaseFile>(folder / "CBase.DAT"));
        testing::TestPageHost host;

        const fs::path fonts = folder / "My Fonts";
        fs::create_directories(fonts);
        // The font is copied from the system's DejaVu folder, which must exist on the machine
        // running the test.
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", fonts / "DejaVuSans.ttf");
        TDatabaseform wizard(workspace, host);
        // The wizard lives on the stack, so it must not delete itself when it closes.
        wizard.setAttribute(Qt::WA_DeleteOnClose, false);
        // Three drives for the list, the third with its flag set to false.
        wizard.FillDriveList({{"System (/)", "/", true},
                              {"Home (/home)", "/home", true},
                              {"USB Stick (/media/stick)", "/media/stick", false}});
        wizard.show();
        {
            testing::MessageBoxScript script({QMessageBox::Ok});
            QSignalSpy ended(&wizard, &TDatabaseform::workFinished);
            wizard.addFonts(QString::fromStdString(fonts.string()));
            QVERIFY(ended.wait(10000));
        }
        saveScreenshot(wizard, "database-wizard.png");

        const fs::path marker = folder / "lastreadeddatabasefile.log";
        writeInterruptedBuildMarker(marker, "/home/user/Fonts/broken/BadFont.ttf");
        TDatabaseerror recovery(marker, folder / "Problem Fonts");
        // The marker is read before show(), so the window names the file as soon as it appears.
        QVERIFY(recovery.loadMarker());
        recovery.show();
        saveScreenshot(recovery, "database-recovery.png");
        // The marker is removed once it has been grabbed, so nothing else finds a build that seems
        // to have died.
        fs::remove(marker);
        recovery.close();

        Tformfilter filter(workspace, host);
        filter.show();
        filter.box("cbdecorative")->click();
        filter.box("cbdontcare")->click();
        testing::part<QPushButton>(filter, "btnnext")->click();
        testing::part<QPushButton>(filter, "btnnext")->click();
        filter.box("cbrastervector")->click();
        testing::part<QPushButton>(filter, "btnnext")->click();
        testing::part<QPushButton>(filter, "btncalculate")->click();
        // The progress bar hides once the count has been worked out, so polling for that ensures
        // the summary shows the result.
        QTRY_VERIFY(
            testing::part<QProgressBar>(filter, "progres")->isHidden()); // the count is shown
        saveScreenshot(filter, "database-filter.png");
    }
};

QTEST_MAIN(DatabaseWindowsScreenshot)
#include "DatabaseWindowsScreenshot.moc"
