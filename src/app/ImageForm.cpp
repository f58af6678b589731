/*
 * Builds the main window: a wizard with five page widgets (the introduction, plus containers for
 * the image, Run, preview and answer pages), the menus, status bar, tray icon and hint dispatcher,
 * and the workspace the pages share. Start-up runs in a fixed order. The constructor creates the
 * widgets, fills the workspace and opens the database. attachWindows and attachDatabaseWindows
 * hand in dialogs made later. The first setVisible restores the stored settings, and the first
 * showEvent picks the start page and raises database warnings. updateActions runs each time the
 * loop goes idle, and closing passes through FormCloseQuery before the settings are stored and
 * closed() is emitted.
 */
#include "app/ImageForm.h"

#include "app/AboutForm.h"
#include "app/AppIcon.h"
#include "app/GSSettings.h"
#include "app/HintDispatcher.h"
#include "app/IntroductionPage.h"
#include "app/MainMenus.h"
#include "app/MakerLinks.h"
#include "app/PlacementOnScreens.h"
#include "app/SampleTextStore.h"
#include "app/SettingsFile.h"
#include "app/StartupFolders.h"
#include "app/StatusPanels.h"
#include "app/TrayIcon.h"
#include "app/WizardPages.h"
#include "engine/fontdb/DatabaseFile.h"
#include "gui/answer/AnswerPage.h"
#include "gui/capture/ScreenCaptureCommands.h"
#include "gui/fontdb/DatabaseForm.h"
#include "gui/fontdb/FormFilter.h"
#include "gui/imaging/ImagePage.h"
#include "gui/imaging/ToolColumn.h"
#include "gui/matching/FontSourceGroup.h"
#include "gui/matching/MatchListView.h"
#include "gui/matching/RunPage.h"
#include "gui/matching/RunTaskLinks.h"
#include "gui/matching/SampleTextGroup.h"
#include "gui/preview/FontFileActions.h"
#include "gui/preview/PreviewPage.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/widgets/HoverLabel.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/workspace/Workspace.h"
#include "platform/Error.h"
#include "platform/Paths.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <filesystem>

namespace glyphscope {

namespace {

// Size and position used until restoreSettings applies a stored placement.
constexpr QSize kFirstStartClientSize(980, 725);
constexpr QPoint kFirstStartPosition(100, 100);
// Minimum of the whole window including its frame; applyMinimumOuterSize turns it into a
// client-area minimum.
constexpr QSize kMinimumOuterSize(690, 578);
// Delay before timerdatabaseerror fires when FormShow finds the interrupted-build marker.
constexpr int kDatabaseErrorDelayMs = 2000;
constexpr int kProgressPanel = int(StatusPanel::Progress);
constexpr int kHintPanel = int(StatusPanel::Hint);

// Named placeholder page; createPageContent later lays the real page into it.
QWidget* emptyPage(const char* name, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    return page;
}

// The user's decimal separator, where it is one plain character.
char userDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    // A locale giving "," yields ','; a separator longer than one character or outside ASCII falls
    // back to '.', because the workspace takes a single char.
    return point.size() == 1 && point.at(0).unicode() < 128 ? char(point.at(0).unicode()) : '.';
}

// Lays a page out to fill its container.
void fillContainer(QWidget* container, QWidget* page) {
    auto* layout = new QHBoxLayout(container);
    // Zero margins, so the page fills its container edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

} // namespace

TImageForm::TImageForm(QWidget* parent)
    : QMainWindow(parent), actions_(this),
      workspace_(std::make_unique<Workspace>(userDecimalSeparator())) {
    setObjectName("ImageForm");
    setWindowTitle("Glyphscope 4");
    setWindowIcon(appIcon());
    resize(kFirstStartClientSize);
    move(kFirstStartPosition);

    setCentralWidget(createPages());
    buildMainMenu(actions_, menuBar());
    StatusBar1 = new StatusPanels(this);
    setStatusBar(StatusBar1);
    Gauge1 = StatusBar1->gauge();
    Tray = new TrayIcon(*this, buildTrayMenu(actions_, this));
    hints = new HintDispatcher(this);
    BalloonHint1 = new BalloonHint(this);
    timerdatabaseerror = new QTimer(this);
    timerdatabaseerror->setObjectName("timerdatabaseerror");
    timerdatabaseerror->setSingleShot(true);
    timerdatabaseerror->setInterval(kDatabaseErrorDelayMs);

    // connectActions uses hints and timerdatabaseerror, so it must come after both are created.
    connectActions();
    // FormCreate fills the workspace with sample text, default settings and the database before
    // the pages that read it are built.
    FormCreate();
    // The database opened at the start is warned of when the window shows; one put in its
    // place later, as soon as it is opened.
    connect(workspace_.get(), &Workspace::damagedDatabaseOpened, this,
            &TImageForm::warnOfDamagedDatabase);
    createPageContent();
    // This filter sees key presses before the focused control does, so FormKeyDown can take them;
    // the destructor removes it.
    qApp->installEventFilter(this);
    // updateActions runs whenever the event loop is about to wait, so action states follow any
    // change without explicit calls; the direct call sets them once before the first idle time.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TImageForm::updateActions);
    updateActions();
}

TImageForm::~TImageForm() {
    qApp->removeEventFilter(this);
    // The pages go while the workspace they read is still there.
    delete Wizard;
}

QWidget* TImageForm::createPages() {
    // The order in which pages are added defines the wizard indices; Page values are compared with
    // and cast from these indices in setBackEnabled, activePage and showPage.
    Wizard = new WizardPages(this);
    MainPanel = new IntroductionPage(Wizard);
    ImageLoad = emptyPage("ImageLoad", Wizard);
    Run = emptyPage("Run", Wizard);
    Multipreview = emptyPage("Multipreview", Wizard);
    Answer = emptyPage("Answer", Wizard);
    // The cast gives the initializer list a single element type.
    for (QWidget* page : {static_cast<QWidget*>(MainPanel), ImageLoad, Run, Multipreview, Answer})
        Wizard->addPage(page);
    createButtonBarItems();
    connect(Wizard->NextButton, &QPushButton::clicked, this, &TImageForm::nextClicked);
    connect(Wizard->BackButton, &QPushButton::clicked, this, &TImageForm::backClicked);
    connect(Wizard->FinishButton, &QPushButton::clicked, this,
            &TImageForm::WizardFinishButtonClick);
    // pageChanged applies the Back state stored in backEnabled_ for the page just shown.
    connect(Wizard, &WizardPages::activePageChanged, this, &TImageForm::pageChanged);
    return Wizard;
}

void TImageForm::createPageContent() {
    // Each page gets the shared workspace and this window as its PageHost.
    imagePage_ = new ImagePage(*workspace_, *this);
    fillContainer(ImageLoad, imagePage_);
    runPage_ = new RunPage(*workspace_, *this);
    fillContainer(Run, runPage_);

    // "Capture" and the image page's crop-from-screen buttons take their pictures from the
    // screen; the image page takes them in.
    screenCapture_ = new ScreenCaptureCommands(*workspace_, *this, this);
    connect(actions_.acCapture, &QAction::triggered, screenCapture_,
            &ScreenCaptureCommands::acCaptureExecute);
    connect(imagePage_, &ImagePage::cropFromScreenRequested, screenCapture_,
            &ScreenCaptureCommands::btncropClick);
    connect(screenCapture_, &ScreenCaptureCommands::balloonHintsEnabled, hints,
            &HintDispatcher::setBalloonHints);
    connect(screenCapture_, &ScreenCaptureCommands::pictureCaptured, imagePage_,
            [this](const Bitmap& picture) {
                // The captured picture replaces the image page's picture and keeps the current
                // image file name.
                imagePage_->takeNewPicture(picture, workspace_->images().ImageFileName, true);
            });

    previewPage_ = new PreviewPage(*workspace_, *this);
    fillContainer(Multipreview, previewPage_);
    connectPreviewPage();

    // "Identify" searches the fonts the Run page would search.
    answerPage_ = new AnswerPage(*workspace_, *this);
    fillContainer(Answer, answerPage_);
    // The lambda is evaluated when the answer page asks for it, so it reads the Run page's source
    // and folder, and the stored subfolder flag, as they are at that moment.
    answerPage_->setSourceOf([this] {
        return workspace_->searchSource(runPage_->source(), runPage_->searchFolder().toStdString(),
                                        workspace_->storedSettings().cbsubfolders);
    });
    // Drops are enabled only after imagePage_ exists, because dropEvent hands the data to it.
    setAcceptDrops(true);
}

void TImageForm::dragEnterEvent(QDragEnterEvent* event) {
    // Only URLs or image data are accepted; any other drag is refused, and dropEvent never sees
    // it.
    if (event->mimeData()->hasUrls() || event->mimeData()->hasImage())
        event->acceptProposedAction();
}

void TImageForm::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    bringToFront();
    imagePage_->openDropped(event->mimeData());
}

// The Run page's links and match list act on the preview and on font files; a folder listing
// in the preview makes "Folders" the Run page's source.
void TImageForm::connectPreviewPage() {
    connect(runPage_, &RunPage::showPreviewRequested, previewPage_, &PreviewPage::lbviewallClick);
    connect(runPage_, &RunPage::saveMatchListRequested, previewPage_, &PreviewPage::saveMatchList);
    connect(runPage_, &RunPage::copyFontsRequested, previewPage_, &PreviewPage::copyFonts);
    connect(previewPage_, &PreviewPage::folderListingStarted, runPage_,
            [this] { runPage_->chooseSource(FontSource::Folders); });
}

void TImageForm::createButtonBarItems() {
    // The same look is used for both states, so the icon does not change when hovered.
    const HoverLabel::Look iconLook{palette().color(QPalette::WindowText)};
    auto* icon = new HoverLabel("", iconLook, iconLook, Wizard);
    icon->setObjectName("JvImage2");
    icon->setPixmap(appIcon().pixmap(32, 32));
    icon->setToolTip("Informations about the program");
    connect(icon, &HoverLabel::clicked, actions_.acAbout, &QAction::trigger);
    JvImage2 = icon;

    Label8 = new HoverLabel(kMakerName, {kLinkGrey, false, false}, {QColor(Qt::blue), false, true},
                            Wizard);
    Label8->setObjectName("Label8");
    connect(Label8, &HoverLabel::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(kMakerHomePage)); });

    // Both items go on the left side of the wizard's button bar.
    Wizard->buttonBarLeft()->addWidget(JvImage2);
    Wizard->buttonBarLeft()->addWidget(Label8);
}

void TImageForm::connectActions() {
    // close() goes through closeEvent, so FormCloseQuery can still cancel it.
    connect(actions_.Close1, &QAction::triggered, this, &QWidget::close);
    connect(actions_.acRestore, &QAction::triggered, this, &TImageForm::bringToFront);
    connect(actions_.Exit1, &QAction::triggered, this, [this] {
        // The window is brought back first, so that a close confirmation from FormCloseQuery
        // appears on a visible window.
        bringToFront();
        close();
    });
    connect(hints, &HintDispatcher::hintChanged, this, [this](const QString& hint) {
        // hint_ is kept even while gauge text covers the panel, so that hideGauge can put the hint
        // back.
        hint_ = hint;
        showHintPanel();
    });
    connect(timerdatabaseerror, &QTimer::timeout, this, &TImageForm::databaseErrorTimerFired);
    connect(actions_.refreshdatabase1, &QAction::triggered, this,
            [this] { openWindow(Window::DatabaseWizard); });
}

// Until this is called, settingsDialog() returns null and the settings and about actions do
// nothing.
void TImageForm::attachWindows(TGSSettings* settings, TAboutForm* about) {
    gsSettings_ = settings;
    about_ = about;
    connect(actions_.Settings1, &QAction::triggered, settings, &QDialog::exec);
    connect(actions_.acAbout, &QAction::triggered, about, [about] {
        if (!about->isVisible())
            about->exec();
    });
    // The dialog's controls are the live settings; the pages read them from the workspace.
    workspace_->setSettings(settings->values());
    // Each change in the dialog copies the whole set of values into the workspace again.
    connect(settings, &TGSSettings::valuesChanged, this,
            [this, settings] { workspace_->setSettings(settings->values()); });
    updateActions(); // the settings and about actions have their windows now
}

TGSSettings* TImageForm::settingsDialog() const {
    return gsSettings_;
}

void TImageForm::FormCreate() {
    // The samples are provided before the defaults that point at the samples folder.
    provideSampleImages();
    workspace_->setSampleText(SampleTextStore::read());

    // Font files are always loaded privately here, as on Windows 6 and later.
    FMajorWindowsVersion = 10;
    FMinorWindowsVersion = 0;

    // Defaults name the samples folder and the system fonts folder; restoreSettings later lays the
    // settings file over them.
    const ImageFormSettings defaults = defaultImageFormSettings(
        paths::samplesFolder().string(), paths::systemFontsFolder().string());
    workspace_->updateStoredSettings([&defaults](ImageFormSettings& stored) { stored = defaults; });
    try {
        // The damagedDatabaseOpened connection is made after this call, so damage found here is
        // reported by FormShow instead.
        workspace_->setDatabase(openStartupDatabase());
    } catch (const Error& error) {
        // The program still starts; the database source stays unusable.
        showError(this, QString::fromStdString(error.what()));
    }
}

void TImageForm::setVisible(bool visible) {
    // Settings are restored only on the first show, before the base class makes the window
    // visible, so the stored geometry is in place when it appears.
    if (visible && !settingsRestored_) {
        settingsRestored_ = true;
        restoreSettings();
    }
    QMainWindow::setVisible(visible);
}

void TImageForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Recomputed on every show, because the frame size may differ once the window is actually
    // framed.
    applyMinimumOuterSize();
    // FormShow runs once; later shows, such as restoring from the tray, skip it.
    if (formShown_)
        return;
    formShown_ = true;
    FormShow();
}

void TImageForm::FormShow() {
    // File copies need only the destination's permissions here, so the copy action keeps
    // its usual icon.
    if (MainPanel->cbcheckshow->isChecked())
        Wizard->setActivePage(WizardPages::ImageLoadPage);
    // The non-throwing exists overload keeps a file-system error from reaching the event loop; on
    // an error, or with no marker, the timer is not started.
    std::error_code error;
    if (std::filesystem::exists(paths::interruptedBuildMarker(), error))
        timerdatabaseerror->start();
    if (const QString damage = workspace_->databaseDamage(); !damage.isEmpty())
        QTimer::singleShot(0, this, [this, damage] { warnOfDamagedDatabase(damage); });
}

void TImageForm::warnOfDamagedDatabase(const QString& damage) {
    showWarning(this, damage + " " + messageString(MessageId::RebuildDatabaseWithMenu));
}

void TImageForm::nextClicked() {
    // Next acts only on the introduction and image pages; on any other page it does nothing.
    if (Wizard->activePageIndex() == WizardPages::MainPanelPage)
        Wizard->setActivePage(WizardPages::ImageLoadPage);
    else if (Wizard->activePageIndex() == WizardPages::ImageLoadPage)
        ImageLoadNextButtonClick();
}

void TImageForm::backClicked() {
    switch (Wizard->activePageIndex()) {
    case WizardPages::ImageLoadPage:
        Wizard->setActivePage(WizardPages::MainPanelPage);
        break;
    case WizardPages::RunPage:
        RunBackButtonClick();
        break;
    case WizardPages::MultipreviewPage:
        MultipreviewBackButtonClick();
        break;
    case WizardPages::AnswerPage:
        // Back from the answer page skips the Run page and returns to the image page.
        Wizard->setActivePage(WizardPages::ImageLoadPage);
        break;
    default:
        break;
    }
}

void TImageForm::ImageLoadNextButtonClick() {
    // A false from chooseSample keeps the user on the image page.
    if (!imagePage_->chooseSample())
        return;
    // Once a new sample is chosen, Back is enabled again on the preview page.
    setBackEnabled(Page::Preview, true);
    Wizard->setActivePage(WizardPages::RunPage);
}

void TImageForm::RunBackButtonClick() {
    Wizard->setActivePage(WizardPages::ImageLoadPage);
}

void TImageForm::MultipreviewBackButtonClick() {
    Wizard->setActivePage(WizardPages::RunPage);
}

void TImageForm::WizardFinishButtonClick() {
    Wizard->setActivePage(WizardPages::ImageLoadPage);
    // Clears the progress panel that a finished run left filled.
    StatusBar1->setPanelText(kProgressPanel, "");
}

void TImageForm::setBackEnabled(Page page, bool enabled) {
    // at() throws std::out_of_range for a page beyond the five entries. The state takes effect at
    // once only if that page is showing; otherwise pageChanged applies it when the page is
    // reached.
    backEnabled_.at(std::size_t(page)) = enabled;
    if (Wizard->activePageIndex() == int(page))
        Wizard->BackButton->setEnabled(enabled);
}

void TImageForm::showBalloon(const QPoint& anchor, const QString& title, const QString& text,
                             int ms) {
    BalloonHint1->showBalloon(anchor, title, text, ms);
}

void TImageForm::showNote(const QString& title, const QString& text, int ms) {
    // The note is anchored at the centre of the program icon, in global screen coordinates.
    BalloonHint1->showBalloon(JvImage2->mapToGlobal(JvImage2->rect().center()), title, text, ms);
}

void TImageForm::hideBalloons() {
    BalloonHint1->hideBalloon();
    // Hides both the pages' balloon and the hint dispatcher's balloon.
    hints->balloon().hideBalloon();
}

void TImageForm::setStatusText(StatusPanel panel, const QString& text) {
    StatusBar1->setPanelText(int(panel), text);
    // Long work on this thread reports through here: show the text before it goes on.
    StatusBar1->repaint();
}

QString TImageForm::statusText(StatusPanel panel) const {
    return StatusBar1->panelText(int(panel));
}

void TImageForm::showGauge() {
    // The bar is reset before it is shown, so the previous run's position is not displayed.
    Gauge1->setValue(0);
    Gauge1->show();
}

void TImageForm::setGaugeRange(int maximum) {
    Gauge1->setRange(0, maximum);
}

void TImageForm::setGaugePosition(int position) {
    // Qt's progress bar ignores a position outside the range given to setGaugeRange.
    Gauge1->setValue(position);
}

void TImageForm::setGaugeText(const QString& text) {
    gaugeText_ = text;
    showHintPanel();
}

void TImageForm::hideGauge() {
    Gauge1->hide();
    Gauge1->setValue(0);
    // Clearing the gauge text hands the hint panel back to the mouse hint.
    gaugeText_.clear();
    showHintPanel();
}

void TImageForm::showHintPanel() {
    // For example, a gauge text "Reading fonts" hides the hint until hideGauge clears it; an empty
    // gauge text shows hint_.
    StatusBar1->setPanelText(kHintPanel, gaugeText_.isEmpty() ? hint_ : gaugeText_);
}

Page TImageForm::activePage() const {
    // Relies on the Page values matching the wizard's page indices.
    return Page(Wizard->activePageIndex());
}

void TImageForm::showPage(Page page) {
    Wizard->setActivePage(int(page));
}

void TImageForm::attachDatabaseWindows(TDatabaseform* wizard, Tformfilter* filter) {
    databaseWizard_ = wizard;
    databaseFilter_ = filter;
}

void TImageForm::openWindow(Window window, const QWidget* requestedAt) {
    switch (window) {
    case Window::DatabaseWizard:
        // Created on the first request, or again after the previous one was freed, because the
        // QPointer turns null when that happens; exec() blocks until the wizard closes.
        if (!databaseWizard_)
            databaseWizard_ = new TDatabaseform(*workspace_, *this, this);
        databaseWizard_->exec();
        break;
    case Window::DatabaseFilter:
        // Nothing opens unless a filter was attached; requestedAt tells the filter where to anchor
        // its balloon.
        if (databaseFilter_) {
            databaseFilter_->setBalloonAnchor(requestedAt);
            databaseFilter_->exec();
        }
        break;
    }
}

void TImageForm::reportActionState(std::function<void(ActionInputs&)> report) {
    // Callbacks accumulate, and updateActions runs every one of them in registration order, so a
    // later one may overwrite fields set by an earlier one.
    actionStates_.push_back(std::move(report));
}

void TImageForm::pageChanged(int page) {
    Wizard->BackButton->setEnabled(backEnabled_.at(std::size_t(page)));
}

void TImageForm::updateActions() {
    // Fresh inputs every time: this window fills the page and the about box's visibility, the
    // pages' callbacks add the rest, and MainActions then sets the action states.
    ActionInputs inputs;
    inputs.page = Wizard->activePageIndex();
    inputs.aboutVisible = about_ && about_->isVisible();
    for (const auto& reportState : actionStates_)
        reportState(inputs);
    actions_.update(inputs);
}

bool TImageForm::eventFilter(QObject* watched, QEvent* event) {
    // The window sees key presses before the control that has the focus.
    if (event->type() == QEvent::KeyPress) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        // Only keys aimed at widgets inside this window are checked, so dialogs keep their own
        // keys; returning true swallows the key, and the focused control never sees it.
        if (widget && widget->window() == this && FormKeyDown(*static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TImageForm::FormKeyDown(const QKeyEvent& event) {
    const int page = Wizard->activePageIndex();
    // Other modifiers, such as the keypad flag, are masked out, so F3 pressed on a keyboard that
    // sets the keypad flag still counts as unmodified.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (page == WizardPages::RunPage && event.key() == Qt::Key_F3 && !modifiers) {
        runPage_->btnstartstopClick();
        return true;
    }
    // Exactly Ctrl is required, so Ctrl+Shift+Z does not trigger undo here.
    if (page == WizardPages::ImageLoadPage && event.key() == Qt::Key_Z &&
        modifiers == Qt::ControlModifier) {
        actions_.acUndoModified->trigger();
        return true;
    }
    if (page == WizardPages::ImageLoadPage && event.key() == Qt::Key_F9 && !modifiers) {
        imagePage_->addModifiedImage();
        return true;
    }
    return false;
}

void TImageForm::bringToFront() {
    // The tray icon does the restoring, whether the window is hidden in the notification area or
    // minimised.
    Tray->restoreWindow();
}

void TImageForm::openPictures(const QStringList& paths) {
    if (paths.isEmpty())
        return;
    bringToFront();
    // Only the first path is opened; any further paths are ignored.
    imagePage_->openPicture(paths.first());
}

void TImageForm::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        // Ignoring the event keeps the window open, and no settings are stored.
        event->ignore();
        return;
    }
    // Settings are stored before FormClose deactivates the tray icon, and closed() is emitted only
    // for an accepted close.
    storeSettings();
    FormClose();
    event->accept();
    emit closed();
}

bool TImageForm::FormCloseQuery() {
    // Only a close from the preview page asks for confirmation; declining it moves to the image
    // page and clears the progress panel.
    if (Wizard->activePageIndex() != WizardPages::MultipreviewPage)
        return true;
    if (confirm(this, MessageId::CloseProgram))
        return true;
    Wizard->setActivePage(WizardPages::ImageLoadPage);
    StatusBar1->setPanelText(kProgressPanel, "");
    return false;
}

void TImageForm::FormClose() {
    workspace_->setMatchRunning(false); // a running search ends at its next check
    SampleTextStore::write(workspace_->sampleText());
    Tray->setActive(false);
}

void TImageForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && Tray->hidesOnMinimize())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                hide();
        });
}

void TImageForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // A move may take the window to a screen with a different frame size, so the minimum is
    // recomputed here too.
    trackNormalGeometry();
    applyMinimumOuterSize();
}

void TImageForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    trackNormalGeometry();
}

void TImageForm::trackNormalGeometry() {
    // Only geometry in the plain state is remembered (not maximised, minimised or full screen), so
    // that placement() can store the size to return to.
    if (windowState() == Qt::WindowNoState)
        normalGeometry_ = geometry();
}

void TImageForm::applyMinimumOuterSize() {
    // Example: with a frame adding 16 by 39 pixels, the client minimum becomes 674 by 539.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize minimum = kMinimumOuterSize - frame;
    // The minimum is set only when it changes, because this runs on every move.
    if (minimumSize() != minimum)
        setMinimumSize(minimum);
}

void TImageForm::restoreSettings() {
    // Starts from the defaults set in FormCreate; the file overlays only what it holds, so missing
    // keys keep their defaults.
    ImageFormSettings stored = workspace_->storedSettings();
    readImageFormSettings(readSettingsFile(), stored);
    MainPanel->cbcheckshow->setChecked(stored.cbcheckshow);
    actions_.mnsubdirs->setChecked(stored.mnsubdirs);
    // The geometry is left at the first-start values when the file holds no placement.
    if (stored.placement)
        applyPlacement(*stored.placement);
    workspace_->restoreStoredSettings(stored);
}

void TImageForm::storeSettings() {
    // Values from the widgets go into the workspace's stored settings first; the complete set is
    // then written to the file.
    workspace_->updateStoredSettings([this](ImageFormSettings& stored) {
        stored.cbcheckshow = MainPanel->cbcheckshow->isChecked();
        stored.mnsubdirs = actions_.mnsubdirs->isChecked();
        stored.wizardWidth = Wizard->width();
        stored.placement = placement();
    });
    updateSettingsFile(
        [this](SettingsStore& store) {
            writeImageFormSettings(store, workspace_->storedSettings());
        },
        this);
}

WindowPlacement TImageForm::placement() const {
    WindowPlacement p;
    // A window hidden in the notification area counts as minimised.
    const bool minimized = isMinimized() || isHidden();
    const bool maximized = windowState() & Qt::WindowMaximized;
    p.showCmd = minimized   ? WindowPlacement::kShowMinimized
                : maximized ? WindowPlacement::kShowMaximized
                            : WindowPlacement::kShowNormal;
    // Qt can report both minimised and maximised, which records that the window should come back
    // maximised.
    p.flags = minimized && maximized ? WindowPlacement::kRestoreToMaximized : 0;
    if (const QScreen* s = screen())
        p.pixelsPerInch = qRound(s->logicalDotsPerInch());
    if (maximized && !minimized)
        p.minMaxPos = {-1, -1, geometry().x(), geometry().y()};
    // When maximised, geometry() is the maximised rectangle, so the last plain geometry from
    // trackNormalGeometry is stored instead; geometry() is the fallback if none was ever seen.
    const QRect normal = windowState() == Qt::WindowNoState || !normalGeometry_.isValid()
                             ? geometry()
                             : normalGeometry_;
    // Stored as left, top, right, bottom; the first-start window gives 100, 100, 1080, 825.
    p.normPos = {normal.left(), normal.top(), normal.left() + normal.width(),
                 normal.top() + normal.height()};
    return p;
}

void TImageForm::applyPlacement(const WindowPlacement& p) {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    // When placementOnScreens gives no rectangle, the first-start geometry stays.
    if (const std::optional<QRect> normal = placementOnScreens(p.normPos, screens, minimumSize()))
        setGeometry(*normal);
    // A window closed while minimised comes back as it was before: a program that starts
    // minimised would look as if it had not started.
    const bool maximized = p.showCmd == WindowPlacement::kShowMaximized ||
                           (p.showCmd == WindowPlacement::kShowMinimized &&
                            (p.flags & WindowPlacement::kRestoreToMaximized));
    if (maximized)
        setWindowState(Qt::WindowMaximized);
}

} // namespace glyphscope
