#pragma once

#include "app/ImageFormSettings.h"
#include "app/MainActions.h"
#include "imaging/Bitmap.h"
#include "imaging/ImageModel.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QTimer;

namespace glyphscope {

class BalloonHint;
class DatabaseFile;
class HintDispatcher;
class HoverLabel;
class IntroductionPage;
class StatusPanels;
class TAboutForm;
class TGSSettings;
class TrayIcon;
class WizardPages;

// The main window "Glyphscope 4": four wizard pages (introduction, image, Run, preview), the
// main menu and actions, the status bar, the notification-area icon and the hints. It owns
// the working state of the whole run, the open database file and the persisted values of its
// settings-file section.
class TImageForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TImageForm(QWidget* parent = nullptr);
    ~TImageForm() override;

    // The settings dialog and the about box, created after this window.
    void attachWindows(TGSSettings* settings, TAboutForm* about);

    // Brings the window to the front, restoring it from the notification area or the task bar.
    void bringToFront();

    // Pages. ImageLoad, Run and Multipreview are the containers the image, Run and preview
    // pages are built in.
    WizardPages* Wizard;
    IntroductionPage* MainPanel;
    QWidget* ImageLoad;
    QWidget* Run;
    QWidget* Multipreview;

    MainActions actions;
    StatusPanels* StatusBar1;
    QProgressBar* Gauge1;
    TrayIcon* Tray;
    HintDispatcher* hints;
    BalloonHint* BalloonHint1; // balloons the pages show at their controls
    QLabel* JvImage2;          // program icon at the bottom left: opens the about box
    HoverLabel* Label8;        // the maker's name: opens the maker's home page
    QLineEdit* edsample;       // sample text of the previews; the Run page lays it out
    QTimer* timerdatabaseerror;
    QTimer* PickTmr; // colour under the cursor on the Run page; stopped on leaving it

    // Run-time state shared by the pages.
    quint16 MatchRunning = 0; // 1 while a matching run is active
    quint16 FMajorWindowsVersion = 0;
    quint16 FMinorWindowsVersion = 0;
    // The pictures of the image page, the sample among them (FWhiteback and ToBlackApplied too).
    ImageModel images;
    QString fsamplename;
    int SizeSortOrder = 0;
    QStringList PreviewFonts;
    // Sample text and background colours of both font previews.
    QColor SampleTextColor = Qt::black;
    QColor SampleBackColor = Qt::white;

    // The open CBase.DAT; null when it could be neither opened nor created.
    DatabaseFile* database() const { return database_.get(); }
    // The persisted values of this window; see ImageFormSettings for who reads them when.
    ImageFormSettings& storedSettings() { return settings_; }
    // The settings dialog, whose controls are the live settings; null until attached.
    TGSSettings* settingsDialog() const;

    // Page 1 "Next": the sample choice decides whether the Run page may be shown.
    std::function<bool()> sampleChoice;
    // Each page reports the state of its content for the enabling of the actions.
    std::vector<std::function<void(ActionInputs&)>> contentState;

    // Page flow.
    void ImageLoadNextButtonClick();
    void RunBackButtonClick();
    void MultipreviewBackButtonClick();
    void WizardFinishButtonClick();
    // The Back button of one page (the preview listings disable it on page 3, a run on page 2).
    void setBackEnabled(int page, bool enabled);

signals:
    // F3 on the Run page: the same as the "Find"/"Stop" button.
    void findStopRequested();
    // F9 on the image page: add the modified image to the cropped characters.
    void addModifiedRequested();
    // The image page chose a new sample (images.sampleBitmap); the Run page shows and uses it.
    void sampleChosen();
    // A picture was opened, captured or taken from the samples: the default image is new.
    void imageLoaded();
    // The interrupted-build marker was found at start-up and its 2000 ms wait is over.
    void databaseErrorTimerFired();
    // The close was allowed and the window has stored its settings.
    void closed();

protected:
    void setVisible(bool visible) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    bool FormKeyDown(const QKeyEvent& event);

    QWidget* createPages();
    void createButtonBarItems();
    void connectActions();
    void nextClicked();
    void backClicked();
    void pageChanged(int page);
    void updateActions();

    void restoreSettings();
    void storeSettings();
    WindowPlacement placement() const;
    void applyPlacement(const WindowPlacement& placement);
    void trackNormalGeometry();
    void applyMinimumOuterSize();

    std::unique_ptr<DatabaseFile> database_;
    ImageFormSettings settings_;
    QPointer<TGSSettings> gsSettings_;
    QPointer<TAboutForm> about_;
    std::array<bool, 4> backEnabled_{true, true, true, true};
    QRect normalGeometry_;
    bool settingsRestored_ = false;
    bool formShown_ = false;
};

} // namespace glyphscope
