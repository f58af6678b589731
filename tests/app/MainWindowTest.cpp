// The main window frame with its real dialogs: start-up folders, persisted values, page flow,
// close query, actions, keys, notification-area switch and hints.

#include "AppTestSupport.h"
#include "app/AboutForm.h"
#include "app/ApplicationWindows.h"
#include "app/GSSettings.h"
#include "app/HintDispatcher.h"
#include "app/ImageForm.h"
#include "app/IntroductionPage.h"
#include "app/StatusPanels.h"
#include "app/TrayIcon.h"
#include "app/WizardPages.h"
#include "engine/fontdb/CompRec.h"
#include "gui/imaging/CroppedList.h"
#include "gui/imaging/CroppedPanel.h"
#include "gui/imaging/ImagePage.h"
#include "gui/matching/RunPage.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/widgets/HoverLabel.h"
#include "gui/widgets/RadioGroup.h"
#include "gui/workspace/Workspace.h"
#include "platform/Paths.h"
#include "support/MessageBoxScript.h"
#include "support/PageParts.h"
#include "support/Watchdog.h"

#include <QAction>
#include <QCheckBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <tuple>

using namespace glyphscope;
using glyphscope::testing::MessageBoxAnswerer;
using glyphscope::testing::TempHome;
using glyphscope::testing::Watchdog;
namespace fs = std::filesystem;

namespace {

// One run of the program with the main window shown.
class ProgramRun : public glyphscope::testing::ProgramWindows {
public:
    ProgramRun() {
        form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
    }
    WizardPages& wizard() const { return *form().Wizard; }
    int page() const { return wizard().activePageIndex(); }
};

// Runs the event loop for a moment so that it goes idle (waits for events), as the program's
// own loop does: the window re-evaluates actions and hints then.
QString sampleText(const TImageForm& form) {
    return form.findChild<QLineEdit*>("edsample")->text();
}

void idle() {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

std::string settingsFileText() {
    std::ifstream in(paths::settingsFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool hasLine(const std::string& text, const std::string& line) {
    return text.find("\r\n" + line + "\r\n") != std::string::npos;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempHome> home_;

private slots:
    void init() { home_ = std::make_unique<TempHome>(); }
    void cleanup() { home_.reset(); }

    void firstStartCreatesFoldersDatabaseAndDefaults() {
        QVERIFY(!fs::exists(paths::dataFolder()));
        ProgramRun run;
        QVERIFY(fs::is_directory(paths::databaseFolder()));
        QVERIFY(fs::exists(paths::databaseFile()));
        QCOMPARE(fs::file_size(paths::databaseFile()), std::uintmax_t(0));
        QVERIFY(run.form().workspace().database());
        QVERIFY(!fs::exists(paths::samplesFolder())); // never made by the program
        QCOMPARE(run.form().workspace().storedSettings().dlgsearchfolderDirectory,
                 paths::systemFontsFolder().string());
        QCOMPARE(run.form().workspace().storedSettings().imagedlgInitialDir,
                 paths::samplesFolder().string());
        QCOMPARE(run.page(), int(WizardPages::MainPanelPage));
        QCOMPARE(run.form().windowTitle(), QString("Glyphscope 4"));
        QCOMPARE(run.form().size(), QSize(980, 725));
        QVERIFY(run.form().Gauge1->isHidden());

        // The settings dialog of a first start.
        TGSSettings& s = run.settings();
        QCOMPARE(s.rgresize->item(s.rgresize->itemIndex())->text(), QString("70 x 70 pixels"));
        QCOMPARE(s.rgcapture->item(s.rgcapture->itemIndex())->text(), QString("Rectangle"));
        QVERIFY(s.cbminimize->isChecked() && s.cbtitle->isChecked());
        QCOMPARE(s.sepercentage->value(), 90);
        QVERIFY(s.cbotf->isChecked() && s.cbps->isChecked() && s.cbttc->isChecked());
        QVERIFY(!s.cbfon->isChecked() && !s.cberror->isChecked());
        QVERIFY(run.form().Tray->isActive());
    }

    void databaseThatCannotBeMadeIsReportedAndTheProgramRuns() {
        // A file where the data folder should be.
        fs::create_directories(paths::dataFolder().parent_path());
        std::ofstream(paths::dataFolder()) << "in the way";
        MessageBoxAnswerer answer(QMessageBox::Ok);
        ProgramRun run;
        QCOMPARE(answer.count(), 1);
        QVERIFY2(answer.text().contains(QString::fromLocal8Bit(std::strerror(ENOTDIR))) ||
                     answer.text().contains(QString::fromLocal8Bit(std::strerror(EEXIST))),
                 qPrintable(answer.text()));
        QVERIFY(!run.form().workspace().database());
        QVERIFY(run.form().isVisible());
    }

    void sampleTextComesBackNextStart_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("nextStart");
        QTest::newRow("typed text") << "Quartz 1984 ÆØ"
                                    << "Quartz 1984 ÆØ";
        QTest::newRow("emptied") << ""
                                 << "SAMPLE abcd";
    }
    void sampleTextComesBackNextStart() {
        QFETCH(QString, typed);
        QFETCH(QString, nextStart);
        {
            ProgramRun run;
            QCOMPARE(sampleText(run.form()), QString("SAMPLE abcd"));
            run.form().findChild<QLineEdit*>("edsample")->setText(typed);
            QVERIFY(run.close());
        }
        ProgramRun again;
        QCOMPARE(sampleText(again.form()), nextStart);
    }

    void startPageFollowsDontShowAgain() {
        {
            ProgramRun run;
            QCOMPARE(run.page(), int(WizardPages::MainPanelPage));
            run.form().MainPanel->cbcheckshow->setChecked(true);
            QVERIFY(run.close());
        }
        QVERIFY(hasLine(settingsFileText(), "cbcheckshow_Checked=TRUE"));
        {
            ProgramRun run;
            QCOMPARE(run.page(), int(WizardPages::ImageLoadPage));
            run.form().MainPanel->cbcheckshow->setChecked(false);
            QVERIFY(run.close());
        }
        ProgramRun run;
        QCOMPARE(run.page(), int(WizardPages::MainPanelPage));
    }

    void settingsAndPlacementPersistBetweenRuns() {
        // Inside the offscreen platform's one 800 x 600 screen, and no smaller than the window
        // can be: a stored place is brought onto the screens before it is used.
        const QRect placed(30, 4, 760, 596);
        {
            ProgramRun run;
            run.form().setGeometry(placed);
            run.form().actions().mnsubdirs->setChecked(true);
            TGSSettings& s = run.settings();
            QTimer::singleShot(0, &s, [&s] {
                s.rgresize->setItemIndex(2);
                s.cbfon->setChecked(true);
                s.sepercentage->setValue(75);
                s.Button1->click();
            });
            run.form().actions().Settings1->trigger(); // modal until "Close"
            // Closing the dialog wrote its section at once.
            QVERIFY(hasLine(settingsFileText(), "rgresize_ItemIndex=2"));
            QVERIFY(hasLine(settingsFileText(), "cbfon_Checked=TRUE"));
            QVERIFY(run.close());
        }
        const std::string text = settingsFileText();
        QVERIFY(hasLine(text, "sepercentage_Value=75"));
        QVERIFY(hasLine(text, "mnsubdirs_Checked=TRUE"));
        QVERIFY(hasLine(text, "ShowCmd=1"));
        QVERIFY2(hasLine(text, "NormPos=30,4,790,600"), text.c_str());

        ProgramRun run;
        QCOMPARE(run.form().geometry(), placed);
        QVERIFY(run.form().actions().mnsubdirs->isChecked());
        QCOMPARE(run.settings().sampleBoxSize(), QSize(90, 80));
        QVERIFY(run.settings().cbfon->isChecked());
        QCOMPARE(run.settings().sepercentage->value(), 75);
    }

    void closeAsksOnlyOnThePreviewPage_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("asks");
        QTest::newRow("introduction") << 0 << false;
        QTest::newRow("image") << 1 << false;
        QTest::newRow("run") << 2 << false;
        QTest::newRow("preview") << 3 << true;
    }
    void closeAsksOnlyOnThePreviewPage() {
        QFETCH(int, page);
        QFETCH(bool, asks);
        ProgramRun run;
        run.wizard().setActivePage(page);
        run.form().StatusBar1->setPanelText(1, "42 fonts");
        {
            MessageBoxAnswerer answer(QMessageBox::No);
            QCOMPARE(run.close(), !asks);
            QCOMPARE(answer.count(), asks ? 1 : 0);
            if (!asks)
                return;
            QCOMPARE(answer.text(), QString("Would you like to close the program?"));
        }
        QCOMPARE(run.page(), int(WizardPages::ImageLoadPage));
        QCOMPARE(run.form().StatusBar1->panelText(1), QString());
        QVERIFY(!fs::exists(paths::settingsFile())); // nothing stored for a refused close

        run.wizard().setActivePage(WizardPages::MultipreviewPage);
        MessageBoxAnswerer yes(QMessageBox::Yes);
        QVERIFY(run.close());
        QCOMPARE(yes.count(), 1);
    }

    void pagesFlowThroughTheButtons() {
        ProgramRun run;
        TImageForm& form = run.form();
        WizardPages& w = run.wizard();
        const auto shown = [&w] {
            return QString("%1%2%3")
                .arg(w.BackButton->isVisible() ? "B" : "-")
                .arg(w.NextButton->isVisible() ? "N" : "-")
                .arg(w.FinishButton->isVisible() ? "M" : "-");
        };
        QCOMPARE(shown(), QString("-N-"));
        w.NextButton->click();
        QCOMPARE(run.page(), 1);
        QCOMPARE(shown(), QString("BN-"));

        // Without a picture there is nothing to choose from: the open dialog comes instead of
        // the Run page.
        int openDialogs = 0;
        QTimer cancelOpenDialog;
        cancelOpenDialog.setInterval(10);
        connect(&cancelOpenDialog, &QTimer::timeout, [&openDialogs] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(window);
                    dialog && dialog->isVisible()) {
                    ++openDialogs;
                    dialog->reject();
                }
        });
        cancelOpenDialog.start();
        w.NextButton->click();
        cancelOpenDialog.stop();
        QCOMPARE(openDialogs, 1);
        QCOMPARE(run.page(), 1); // the sample choice refused
        Bitmap picture(60, 60);
        for (int y = 15; y < 45; ++y)
            for (int x = 20; x < 35; ++x)
                picture.setPixel(x, y, 0);
        form.imagePage()->takeNewPicture(picture, "bar.bmp", true);
        w.NextButton->click();
        QCOMPARE(run.page(), 2);
        QCOMPARE(shown(), QString("B--")); // no Next on the Run page

        QVERIFY(testing::part<QTimer>(*form.runPage(), "PickTmr")->isActive());
        w.BackButton->click();
        QCOMPARE(run.page(), 1);
        QVERIFY(!testing::part<QTimer>(*form.runPage(), "PickTmr")->isActive());
        w.BackButton->click();
        QCOMPARE(run.page(), 0);

        w.setActivePage(WizardPages::MultipreviewPage);
        QCOMPARE(shown(), QString("B-M"));
        w.BackButton->click();
        QCOMPARE(run.page(), 2);

        // A preview listing disables Back on page 3 until the next move from page 1 to 2.
        w.setActivePage(WizardPages::MultipreviewPage);
        form.setBackEnabled(Page::Preview, false);
        QVERIFY(!w.BackButton->isEnabled());
        form.StatusBar1->setPanelText(1, "12 fonts");
        w.FinishButton->click();
        QCOMPARE(run.page(), 1); // "Main page" leads to the image page
        QCOMPARE(form.StatusBar1->panelText(1), QString());
        QVERIFY(w.BackButton->isEnabled());
        w.setActivePage(WizardPages::MultipreviewPage);
        QVERIFY(!w.BackButton->isEnabled());
        w.setActivePage(WizardPages::ImageLoadPage);
        w.NextButton->click();
        w.setActivePage(WizardPages::MultipreviewPage);
        QVERIFY(w.BackButton->isEnabled());
    }

    void actionsFollowThePageWhenIdle() {
        ProgramRun run;
        TImageForm& form = run.form();
        const MainActions& a = form.actions();
        bool previewSelection = false;
        form.reportActionState(
            [&previewSelection](ActionInputs& in) { in.previewHasSelection = previewSelection; });
        // The windows that do these actions' work, as the preview page and capture connect them.
        for (QAction* action : {a.acnames, a.accustom, a.acpane, a.accopy, a.acCapture})
            QObject::connect(action, &QAction::triggered, &form, [] {});
        for (int page = 0; page < 4; ++page) {
            for (bool selection : {false, true}) {
                previewSelection = selection;
                run.wizard().setActivePage(page);
                idle();
                const bool preview = page == 3;
                QCOMPARE(a.acnames->isEnabled(), preview);
                QCOMPARE(a.accustom->isEnabled(), preview);
                QCOMPARE(a.acpane->isEnabled(), preview);
                QCOMPARE(a.accopy->isEnabled(), preview && selection);
                QVERIFY(a.acAbout->isEnabled() && a.acCapture->isEnabled());
            }
        }
        // Nothing to save before a picture is loaded.
        QVERIFY(!a.acSavemdefault->isEnabled() && !a.acSaveModified->isEnabled());

        // While the about box shows, it cannot be opened again, nor the window restored.
        auto* aboutForm = form.findChild<TAboutForm*>();
        QVERIFY(aboutForm);
        TAboutForm& about = *aboutForm;
        QCOMPARE(about.linfo->text(), QString("Version: 4.0.0"));
        QTimer::singleShot(0, &about, [&] {
            idle();
            QVERIFY(!a.acAbout->isEnabled());
            QVERIFY(!a.acRestore->isEnabled());
            QVERIFY(!a.acCapture->isEnabled());
            a.acAbout->trigger(); // a second opening does nothing
            about.btnclose->click();
        });
        QSignalSpy finished(&about, &QDialog::finished);
        a.acAbout->trigger();
        QCOMPARE(finished.count(), 1);
        idle();
        QVERIFY(a.acAbout->isEnabled());
    }

    // A menu item that does nothing when chosen tells the user nothing: until a window handles
    // an action, it is disabled.
    void actionsWithoutAWindowToDoTheirWorkAreDisabled() {
        ProgramRun run;
        TImageForm& form = run.form();
        const MainActions& a = form.actions();
        idle();
        QAction* unhandled = nullptr;
        for (QAction* action : {a.refreshdatabase1, a.Windowsfonts1, a.mnbrowse, a.acCapture})
            if (!action->isEnabled())
                unhandled = action;
        if (!unhandled)
            QSKIP("every action has its window now");
        QVERIFY(!a.Capture1->isEnabled() || a.acCapture->isEnabled());
        QVERIFY(a.Open1->isEnabled() && a.Settings1->isEnabled() && a.Close1->isEnabled());
        bool done = false;
        QObject::connect(unhandled, &QAction::triggered, &form, [&done] { done = true; });
        idle();
        QVERIFY(unhandled->isEnabled());
        unhandled->trigger();
        QVERIFY(done);
    }

    void linksChangeTheirLookUnderTheMouse() {
        ProgramRun run;
        auto* about = run.form().findChild<TAboutForm*>();
        QVERIFY(about);
        struct Case {
            HoverLabel* label;
            QColor plain, hover;
            bool boldOnHover;
        };
        const QColor grey(93, 103, 107);
        for (const Case& c :
             {Case{about->lbweb, grey, grey, true}, Case{about->lbcontact, grey, grey, true},
              Case{run.form().Label8, grey, QColor(Qt::blue), false}}) {
            const auto look = [&c] {
                return std::tuple(c.label->palette().color(QPalette::WindowText),
                                  c.label->font().bold(), c.label->font().underline());
            };
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(c.label, &enter);
            QVERIFY(look() == std::tuple(c.hover, c.boldOnHover, true));
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(c.label, &leave);
            QVERIFY(look() == std::tuple(c.plain, false, false));
        }
    }

    void windowKeysActOnlyOnTheirPage_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("page");
        QTest::newRow("F3 finds on Run") << int(Qt::Key_F3) << 0 << 2;
        QTest::newRow("Ctrl+Z undoes on image") << int(Qt::Key_Z) << int(Qt::ControlModifier) << 1;
        QTest::newRow("F9 adds on image") << int(Qt::Key_F9) << 0 << 1;
    }
    void windowKeysActOnlyOnTheirPage() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, page);
        ProgramRun run;
        TImageForm& form = run.form();
        form.reportActionState([](ActionInputs& in) { in.modifiedUndoEmpty = false; });
        // A picture to add from; "Find" without a sample answers with a balloon.
        Bitmap picture(60, 60);
        for (int y = 15; y < 45; ++y)
            for (int x = 20; x < 35; ++x)
                picture.setPixel(x, y, 0);
        form.imagePage()->takeNewPicture(picture, "bar.bmp", true);
        const QListWidget& cropped = *testing::part<CroppedPanel>(*form.imagePage())->thumb;
        const auto findCount = [&] { return form.BalloonHint1->isVisible() ? 1 : 0; };
        const auto addCount = [&] { return cropped.count(); };
        QSignalSpy undo(form.actions().acUndoModified, &QAction::triggered);
        const auto fired = [&] { return findCount() + addCount() + undo.count(); };

        // A text box with the focus on every page: the window sees the key before it (a text
        // box keeps Ctrl+Z for its own undo otherwise).
        for (int p = 0; p < 4; ++p) {
            auto* box = new QLineEdit(run.wizard().page(p));
            run.wizard().setActivePage(p);
            box->show();
            box->setFocus();
            idle();
            QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(fired(), p == page ? 1 : 0);
            if (p == page)
                break;
        }
        QCOMPARE(findCount(), key == Qt::Key_F3 ? 1 : 0);
        QCOMPARE(addCount(), key == Qt::Key_F9 ? 1 : 0);
        QCOMPARE(undo.count(), key == Qt::Key_Z ? 1 : 0);
    }

    void aPictureGivenOnTheCommandLineOpensOnTheImagePage() {
        ProgramRun run;
        TImageForm& form = run.form();
        const QString picture = QString(GLYPHSCOPE_SAMPLES) + "/sample_1.bmp";
        form.openPictures({picture});
        QCOMPARE(run.page(), int(WizardPages::ImageLoadPage));
        QCOMPARE(QString::fromStdString(form.workspace().images().ImageFileName), picture);
        QVERIFY(!form.workspace().images().defaultImage.empty());

        // A file that is no picture is refused with its name; the open picture stays.
        const QString notAPicture = home_->path() + "/notes.png";
        std::ofstream(notAPicture.toStdString()) << "plain text";
        MessageBoxAnswerer answer(QMessageBox::Ok);
        form.openPictures({notAPicture});
        QCOMPARE(answer.count(), 1);
        QVERIFY(answer.text().contains("notes.png"));
        QCOMPARE(QString::fromStdString(form.workspace().images().ImageFileName), picture);
    }

    void notificationIconFollowsTheSettingAtOnceAndNextStart() {
        {
            ProgramRun run;
            QVERIFY(run.form().Tray->isActive());
            run.settings().cbminimize->setChecked(false);
            QVERIFY(!run.form().Tray->isActive());
            QVERIFY(run.close()); // the dialog was never opened: the exit stores it
        }
        ProgramRun run;
        QVERIFY(!run.settings().cbminimize->isChecked());
        QVERIFY(!run.form().Tray->isActive());
    }

    // A damaged database is said to be one when the window opens, once, with the menu that
    // rebuilds it; the program runs on with it as it is.
    void aDamagedDatabaseIsWarnedOfOnceWhenTheWindowOpens() {
        fs::create_directories(paths::databaseFolder());
        const std::string damaged(341 * TCompRec::kSize, '\xFF');
        std::ofstream(paths::databaseFile(), std::ios::binary) << damaged;
        testing::MessageBoxScript boxes({QMessageBox::Ok});
        ProgramRun run;
        QTRY_COMPARE(boxes.texts().size(), 1);
        QCOMPARE(boxes.texts().front(),
                 QString::fromStdString("The font database " + paths::databaseFile().string() +
                                        " is damaged: 341 of 341 records cannot be read and are "
                                        "skipped. Rebuild it with Options > Refresh database."));
        idle();
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(fs::file_size(paths::databaseFile()), damaged.size());
    }

    void interruptedBuildMarkerStartsTheRecoveryTimer() {
        const fs::path marker = paths::interruptedBuildMarker();
        QVERIFY(!fs::exists(marker));
        {
            ProgramRun run;
            QVERIFY(!run.form().timerdatabaseerror->isActive());
        }
        std::ofstream(marker) << "/fonts/broken.ttf\r\n";
        ProgramRun run;
        fs::remove(marker);
        QTimer& timer = *run.form().timerdatabaseerror;
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 2000);
        QVERIFY(timer.isSingleShot());
    }

    // A FIFO where the program keeps its settings, its sample text or the build marker held
    // the window for good (at start, or when the recovery timer read the marker). Each is now
    // refused at once: the program starts with its defaults, says why where it must, and runs.
    void ownFilesThatAreNotRegularFilesDoNotHoldTheWindow() {
        for (const fs::path& file :
             {paths::settingsFile(), paths::sampleTextStore(), paths::interruptedBuildMarker()}) {
            fs::create_directories(file.parent_path());
            QCOMPARE(::mkfifo(file.c_str(), 0600), 0);
        }
        const Watchdog watchdog("the window reading its own files", std::chrono::seconds(60));
        MessageBoxAnswerer answer(QMessageBox::Ok);
        ProgramRun run;
        QVERIFY(run.form().isVisible());
        QCOMPARE(run.form().workspace().sampleText(), QString("SAMPLE abcd"));
        QTimer& recovery = *run.form().timerdatabaseerror;
        QVERIFY(recovery.isActive());
        recovery.start(0);
        QTRY_VERIFY(answer.count() > 0);
        QVERIFY2(answer.text().contains("not a regular file"), qPrintable(answer.text()));
        // Closing cannot store the window's and the settings dialog's values, and says why.
        MessageBoxAnswerer window(QMessageBox::Ok), dialog(QMessageBox::Ok);
        QVERIFY(run.close());
        for (const MessageBoxAnswerer* closing : {&window, &dialog}) {
            QCOMPARE(closing->count(), 1);
            QVERIFY2(closing->text().contains("not a regular file"), qPrintable(closing->text()));
        }
    }

    void hintsGoToStatusBarAndBalloon() {
        ProgramRun run;
        TImageForm& form = run.form();
        QTest::mouseMove(form.JvImage2);
        idle();
        QCOMPARE(form.StatusBar1->panelText(2), QString("Informations about the program"));
        QTest::mouseMove(form.MainPanel->cbcheckshow);
        idle();
        // The check box has no hint of its own: its page's hint is shown.
        QCOMPARE(form.StatusBar1->panelText(2),
                 QString("Introduction page. Please read carefully  instructions above."));
        // The hint panel takes the rest of the bar, so a hint of a sentence is not cut.
        auto* hintPanel = form.StatusBar1->findChild<QLabel*>("StatusPanel2");
        QVERIFY(hintPanel);
        QVERIFY(hintPanel->geometry().right() >= form.StatusBar1->width() - 3);
        QVERIFY(hintPanel->width() > StatusPanels::kPanelWidths[2]);

        const QString longHint = QString("a long hint ").repeated(30);
        form.JvImage2->setToolTip(longHint);
        QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), form.JvImage2->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(form.JvImage2, &help);
        BalloonHint& balloon = form.hints->balloon();
        QVERIFY(balloon.isVisible());
        QCOMPARE(balloon.title(), QString("Glyphscope"));
        QCOMPARE(balloon.text(), longHint);
        QVERIFY(balloon.width() <= BalloonHint::kMaxWidth);
        QTest::mouseClick(form.MainPanel->cbcheckshow, Qt::LeftButton);
        QVERIFY(!balloon.isVisible());

        // While long work says what it is doing, that is shown over the hints; when it ends the
        // hint under the mouse comes back.
        form.showGauge();
        form.setGaugeText("Indexing the fonts (5000 to read)");
        QTest::mouseMove(form.JvImage2);
        idle();
        QCOMPARE(form.StatusBar1->panelText(2), QString("Indexing the fonts (5000 to read)"));
        form.hideGauge();
        QCOMPARE(form.StatusBar1->panelText(2), longHint);
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
