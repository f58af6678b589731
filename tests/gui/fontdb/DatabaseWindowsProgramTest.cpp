// The database windows in the program: the recovery window that start-up shows after a build
// died, the menu and the Run page opening the wizard, and the filter that a database run uses.

#include "app/AppTestSupport.h"
#include "engine/fontdb/BuildMarker.h"
#include "engine/fontdb/DatabaseFile.h"
#include "gui/fontdb/DatabaseErrorForm.h"
#include "gui/fontdb/DatabaseForm.h"
#include "gui/fontdb/FilterWeightPanel.h"
#include "gui/fontdb/FormFilter.h"
#include "gui/matching/FontSourceGroup.h"
#include "gui/matching/RunPage.h"
#include "gui/matching/RunPageFixture.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/widgets/MessageBoxes.h"
#include "platform/Paths.h"
#include "support/MessageBoxScript.h"
#include "support/PageParts.h"
#include "support/TempFolder.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSlider>

using namespace glyphscope;
using testing::MessageBoxScript;
namespace fs = std::filesystem;

namespace {

// Closes the window of type W once it is the modal window, keeping what it showed.
template <typename W> class ModalCloser {
public:
    // Polling every 5 ms works while the window runs its own modal loop, since that loop still
    // runs timers.
    explicit ModalCloser(std::function<QString(W&)> look) : look_(std::move(look)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The cast is null while no modal window is up or a different type is showing, so the
            // timer keeps polling.
            auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
            if (!window)
                return;
            // Stopped before look_, since a look that waits on a signal spins the event loop and
            // would let the timer fire again on the same window.
            timer_.stop();
            seen_ = look_(*window);
            // Closing the window ends its modal loop, so the code that opened it carries on.
            window->close();
        });
        timer_.start();
    }
    QString seen() const { return seen_; }

private:
    std::function<QString(W&)> look_;
    QTimer timer_;
    QString seen_;
};

// A folder "dejavu" below the test folders with two font files, for the wizard to add.
fs::path twoFontFolder(const testing::RunPageFolders& folders) {
    // copy_file fails by default when the target exists, so this is called once for each set of
    // folders.
    const fs::path fonts = folders.root() / "dejavu";
    fs::create_directories(fonts);
    fs::copy_file(folders.fonts() / "DejaVuSans.ttf", fonts / "DejaVuSans.ttf");
    fs::copy_file(folders.fonts() / "DejaVuSerif.ttf", fonts / "DejaVuSerif.ttf");
    return fonts;
}

} // namespace

class DatabaseWindowsProgramTest : public QObject {
    Q_OBJECT

private slots:
    void markerAtStartUpShowsTheRecoveryWindow() {
        testing::TempHome home;
        testing::TempFolder folder;
        // The marker lives below the temporary home that TempHome sets up.
        const fs::path marker = paths::interruptedBuildMarker();
        const std::string font = (folder / "bad.ttf").string();
        writeInterruptedBuildMarker(marker, font);
        testing::ProgramWindows program;
        // Label3 of the recovery window should name the font that the marker recorded.
        ModalCloser<TDatabaseerror> closer(
            [](TDatabaseerror& w) { return testing::part<QLabel>(w, "Label3")->text(); });
        // Two scripted OKs answer the log notice and then the log-deleted message, in that order.
        MessageBoxScript script({QMessageBox::Ok, QMessageBox::Ok});
        QSignalSpy fired(&program.form(), &TImageForm::databaseErrorTimerFired);

        program.form().show();
        // Start-up shows the recovery window from a timer after show(); the wait allows up to ten
        // seconds.
        QVERIFY(fired.wait(10000));

        QCOMPARE(closer.seen(), QString::fromStdString(font));
        QCOMPARE(script.texts(), QStringList({messageString(MessageId::LogFileNotice),
                                              messageString(MessageId::LogFileDeleted)}));
        // Once the user has been through the recovery window, the marker must be gone.
        QVERIFY(!fs::exists(marker));
    }

    void refreshDatabaseOpensANewWizardEachTime() {
        testing::TempHome home;
        testing::ProgramWindows program;
        for (int i = 0; i < 2; ++i) {
            ModalCloser<TDatabaseform> closer(
                [](TDatabaseform& w) { return QString::number(quintptr(&w)) + w.windowTitle(); });
            program.form().actions().refreshdatabase1->trigger();
            QVERIFY(closer.seen().endsWith("Create or refresh database"));
            // Freed on close.
            QTRY_VERIFY(program.form().findChildren<TDatabaseform*>().isEmpty());
        }
    }

    void emptyDatabaseSourceOffersTheWizardAndCountsWhatItAdded() {
        testing::RunPageFolders folders;
        testing::RunPageProgram program;
        const fs::path fonts = twoFontFolder(folders);
        // Yes accepts the offer to build the database, and Ok dismisses the count of added fonts.
        MessageBoxScript script({QMessageBox::Yes, QMessageBox::Ok});
        ModalCloser<TDatabaseform> closer([&fonts](TDatabaseform& wizard) {
            QSignalSpy ended(&wizard, &TDatabaseform::workFinished);
            wizard.addFonts(QString::fromStdString(fonts.string()));
            return ended.wait(10000) ? testing::part<QLabel>(wizard, "lbRecCount")->text()
                                     : QString("still adding");
        });

        // With the database empty, choosing it as the source asks the question, runs the wizard
        // modally and reports the count, all before this call returns.
        testing::part<FontSourceGroup>(program.page())->setSource(FontSource::Database);

        QCOMPARE(script.texts(),
                 QStringList({"Font database is empty. Would you like to create database now?",
                              "2 new fonts add in database!"}));
        QCOMPARE(closer.seen(), QString("Records count: 2"));
        QCOMPARE(testing::part<FontSourceGroup>(program.page())->lbfonts->text(),
                 QString("Fonts: 2"));
    }

    void databaseRunUsesTheFilter() {
        testing::RunPageFolders folders;
        testing::RunPageProgram program;
        // The database holds the fonts of one folder, added through the wizard.
        const fs::path fonts = twoFontFolder(folders);
        {
            // The program's form already owns a wizard, which is used here directly without being
            // shown.
            auto* wizard = program.form().findChild<TDatabaseform*>();
            QVERIFY(wizard);
            MessageBoxScript script({QMessageBox::Ok});
            QSignalSpy ended(wizard, &TDatabaseform::workFinished);
            wizard->addFonts(QString::fromStdString(fonts.string()));
            QVERIFY(ended.wait(10000));
            QCOMPARE(script.texts(), QStringList{"2 new fonts add in database!"});
        }
        FontRegistry registry;
        QVERIFY(registry.add((fonts / "DejaVuSans.ttf").string()) > 0);
        program.chooseSample(testing::drawnCharacter(registry, "DejaVu Sans", U'R'), U'R');
        // The percentage is set to 50 before the run.
        testing::part<SearchSettingsPanel>(program.page())->sepercentage->setValue(50);
        testing::part<FontSourceGroup>(program.page())->setSource(FontSource::Database);

        program.find();
        QVERIFY(program.rows().rowCount() > 0);

        // Only weights of 950 and more: neither DejaVu face passes.
        auto* filter = program.form().findChild<Tformfilter*>();
        filter->show();
        // The weight sliders work in steps of 50: 1000 / 50 = 20 and 950 / 50 = 19.
        testing::part<FilterWeightPanel>(*filter, "weights")->seweight->setValue(1000 / 50);
        testing::part<FilterWeightPanel>(*filter, "weights")->selow->setValue(950 / 50);
        // The three Next clicks reach the page where Finish applies the filter.
        testing::part<QPushButton>(*filter, "btnnext")->click();
        testing::part<QPushButton>(*filter, "btnnext")->click();
        testing::part<QPushButton>(*filter, "btnnext")->click();
        testing::part<QPushButton>(*filter, "btnfinish")->click();
        QVERIFY(!filter->isVisible());
        QCOMPARE(program.form().BalloonHint1->text(), QString("Database filter is activated!"));

        program.find();
        // Same sample and database as the first run, so the empty result comes from the filter
        // alone.
        QCOMPARE(program.rows().rowCount(), 0);
    }
};

QTEST_MAIN(DatabaseWindowsProgramTest)
#include "DatabaseWindowsProgramTest.moc"
