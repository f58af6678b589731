// Opening a font file in a font viewer, with the programs on PATH chosen by each case: the
// first viewer found gets the file, and when none can show it the user is told what became of
// each program tried.

#include "gui/widgets/FontViewer.h"

#include "support/MessageBoxAnswerer.h"
#include "support/ProgramsOnPath.h"
#include "support/TempFolder.h"

#include <QTest>
#include <QWidget>
#include <filesystem>

using namespace glyphscope;
namespace fs = std::filesystem;

class FontViewerTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstProgramThatCanShowTheFileGetsIt_data() {
        QTest::addColumn<QStringList>("programs"); // on PATH, each noting the file it was given
        QTest::addColumn<int>("openerExitCode");   // xdg-open's, when it is on PATH
        QTest::addColumn<QString>("shownBy");      // empty: none, the user is told so
        QTest::addColumn<QStringList>("told");
        const QStringList tried{"gnome-font-viewer: not installed", "font-manager: not installed"};
        QTest::newRow("gnome-font-viewer")
            << QStringList{"gnome-font-viewer", "font-manager", "xdg-open"} << 0
            << "gnome-font-viewer" << QStringList{};
        QTest::newRow("font-manager")
            << QStringList{"font-manager", "xdg-open"} << 0 << "font-manager" << QStringList{};
        QTest::newRow("the desktop's program")
            << QStringList{"xdg-open"} << 0 << "xdg-open" << QStringList{};
        QTest::newRow("the desktop has none")
            << QStringList{"xdg-open"} << 3 << ""
            << tried + QStringList{"xdg-open: no program is set up for font files, or the one "
                                   "set up is missing (it ended with code 3)"};
        QTest::newRow("nothing installed")
            << QStringList{} << 0 << "" << tried + QStringList{"xdg-open: not installed"};
    }
    void theFirstProgramThatCanShowTheFileGetsIt() {
        QFETCH(QStringList, programs);
        QFETCH(int, openerExitCode);
        QFETCH(QString, shownBy);
        QFETCH(QStringList, told);
        testing::ProgramsOnPath path;
        testing::TempFolder notes;
        for (const QString& program : programs)
            path.add(program.toStdString(),
                     "printf '%s' \"$1\" > '" + notes.file(program.toStdString()) + "'\n" +
                         (program == "xdg-open" ? "exit " + std::to_string(openerExitCode) : ""));
        const QString font = QString::fromStdString(notes.file("My Font.ttf"));
        QWidget window;
        testing::MessageBoxAnswerer ok(QMessageBox::Ok);

        openInFontViewer(font, &window);
        if (shownBy.isEmpty()) {
            QTRY_COMPARE(ok.count(), 1);
            QCOMPARE(ok.text(), "No font viewer could show " + font + ".\n" + told.join('\n') +
                                    "\nInstall a font viewer such as gnome-font-viewer (or "
                                    "font-manager) to view font files.");
            return;
        }
        const fs::path note = notes / shownBy.toStdString();
        QTRY_VERIFY(fs::exists(note) && testing::readFile(note) == font.toStdString());
        QTest::qWait(100); // time for a verdict that would say otherwise
        QCOMPARE(ok.count(), 0);
        for (const QString& program : programs)
            if (program != shownBy)
                QVERIFY2(!fs::exists(notes / program.toStdString()), qPrintable(program));
    }
};

QTEST_MAIN(FontViewerTest)
#include "FontViewerTest.moc"
