#pragma once

#include "gui/workspace/ImageFormSettings.h"
#include "gui/workspace/MainActions.h"
#include "gui/workspace/PageHost.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QTimer;

namespace glyphscope {

class AnswerPage;
class BalloonHint;
class HintDispatcher;
class HoverLabel;
class ImagePage;
class IntroductionPage;
class PreviewPage;
class RunPage;
class ScreenCaptureCommands;
class StatusPanels;
class TAboutForm;
class TDatabaseform;
class Tformfilter;
class TGSSettings;
class TrayIcon;
class WizardPages;
class Workspace;

// The main window "Glyphscope 4", the frame of the program: four wizard pages (introduction,
// image, Run, preview), the main menu and actions, the status bar, the notification-area icon
// and the hints. It creates the workspace and the pages, hands each page itself as its host,
// opens the database at start-up and keeps the persisted values of its settings-file section.
class TImageForm : public QMainWindow, public PageHost {
    Q_OBJECT
public:
    explicit TImageForm(QWidget* parent = nullptr);
    ~TImageForm() override;

    // The settings dialog and the about box, created after this window.
    void attachWindows(TGSSettings* settings, TAboutForm* about);
    // The database wizard and filter the pages may ask for, created after the dialogs. The
    // wizard is freed when it closes and made again when it is asked for next.
    void attachDatabaseWindows(TDatabaseform* wizard, Tformfilter* filter);

    // Brings the window to the front, restoring it from the notification area or the task bar.
    void bringToFront();
    // Pictures given on the command line (of this start or of a later one): the first is
    // opened on the image page as "Open" would open it.
    void openPictures(const QStringList& paths);

    // Pages. ImageLoad, Run and Multipreview are the containers the image, Run and preview
    // pages are laid out in.
    WizardPages* Wizard;
    IntroductionPage* MainPanel;
    QWidget* ImageLoad;
    QWidget* Run;
    QWidget* Multipreview;
    QWidget* Answer;

    StatusPanels* StatusBar1;
    QProgressBar* Gauge1;
    TrayIcon* Tray;
    HintDispatcher* hints;
    BalloonHint* BalloonHint1; // balloons the pages show at their controls
    QLabel* JvImage2;          // program icon at the bottom left: opens the about box
    HoverLabel* Label8;        // the maker's name: opens the maker's home page
    QTimer* timerdatabaseerror;

    quint16 FMajorWindowsVersion = 0;
    quint16 FMinorWindowsVersion = 0;

    // The state the pages share.
    Workspace& workspace() const { return *workspace_; }
    ImagePage* imagePage() const { return imagePage_; }
    RunPage* runPage() const { return runPage_; }
    ScreenCaptureCommands* screenCapture() const { return screenCapture_; }
    PreviewPage* previewPage() const { return previewPage_; }
    AnswerPage* answerPage() const { return answerPage_; }
    // The settings dialog, whose controls are the live settings; null until attached.
    TGSSettings* settingsDialog() const;

    // PageHost: what the pages may ask of the frame.
    void showBalloon(const QPoint& anchor, const QString& title, const QString& text,
                     int ms) override;
    void showNote(const QString& title, const QString& text, int ms) override;
    void hideBalloons() override;
    void setStatusText(StatusPanel panel, const QString& text) override;
    QString statusText(StatusPanel panel) const override;
    void showGauge() override;
    void setGaugeRange(int maximum) override;
    void setGaugePosition(int position) override;
    void setGaugeText(const QString& text) override;
    void hideGauge() override;
    Page activePage() const override;
    void showPage(Page page) override;
    void setBackEnabled(Page page, bool enabled) override;
    void openWindow(Window window, const QWidget* requestedAt = nullptr) override;
    MainActions& actions() override { return actions_; }
    void reportActionState(std::function<void(ActionInputs&)> report) override;

    // Page flow.
    void ImageLoadNextButtonClick();
    void RunBackButtonClick();
    void MultipreviewBackButtonClick();
    void WizardFinishButtonClick();

signals:
    // The interrupted-build marker was found at start-up and its 2000 ms wait is over.
    void databaseErrorTimerFired();
    // The close was allowed and the window has stored its settings.
    void closed();

protected:
    void setVisible(bool visible) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A picture file or picture data dropped on the window is opened as "Open" opens it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    // Tells the user that the database just opened is damaged and how to rebuild it.
    void warnOfDamagedDatabase(const QString& damage);
    bool FormCloseQuery();
    void FormClose();
    bool FormKeyDown(const QKeyEvent& event);

    QWidget* createPages();
    void createPageContent();
    void connectPreviewPage();
    void createButtonBarItems();
    void connectActions();
    void nextClicked();
    void backClicked();
    void pageChanged(int page);
    void updateActions();
    // The hint panel shows what the gauge's work is doing while it says, else the hint of the
    // widget under the mouse.
    void showHintPanel();

    void restoreSettings();
    void storeSettings();
    WindowPlacement placement() const;
    void applyPlacement(const WindowPlacement& placement);
    void trackNormalGeometry();
    void applyMinimumOuterSize();

    MainActions actions_;
    std::unique_ptr<Workspace> workspace_;
    ImagePage* imagePage_ = nullptr;
    RunPage* runPage_ = nullptr;
    ScreenCaptureCommands* screenCapture_ = nullptr;
    PreviewPage* previewPage_ = nullptr;
    AnswerPage* answerPage_ = nullptr;
    std::vector<std::function<void(ActionInputs&)>> actionStates_;
    QPointer<TGSSettings> gsSettings_;
    QPointer<TAboutForm> about_;
    QPointer<TDatabaseform> databaseWizard_;
    QPointer<Tformfilter> databaseFilter_;
    std::array<bool, 5> backEnabled_{true, true, true, true, true};
    QRect normalGeometry_;
    QString hint_;
    QString gaugeText_;
    bool settingsRestored_ = false;
    bool formShown_ = false;
};

} // namespace glyphscope
