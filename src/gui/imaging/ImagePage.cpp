/*
 * Builds the image page from a tool column, the default and modified picture panes, the cropped
 * panel and the file commands, and wires their controls and the menu actions to the workspace,
 * which holds the pictures. Slider moves do not change the pictures at once: geometry and colour
 * work wait in two DeferredCall objects, and settle() runs both before any step that reads or
 * replaces a picture. The panes redraw from the workspace's change signals, whoever caused the
 * change. A left press on a picture grabs at that point and a right press shows the magnifier,
 * which takes its pixels from windowPixels.
 */
#include "gui/imaging/ImagePage.h"

#include "gui/imaging/CroppedList.h"
#include "gui/imaging/CroppedPanel.h"
#include "gui/imaging/ImageFileCommands.h"
#include "gui/imaging/ImagePane.h"
#include "gui/imaging/Magnifier.h"
#include "gui/imaging/ToolColumn.h"
#include "gui/widgets/BitmapPicture.h"
#include "gui/widgets/DeferredCall.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/PictureView.h"
#include "gui/widgets/RollOutPanel.h"
#include "gui/workspace/MainActions.h"
#include "gui/workspace/PageHost.h"
#include "gui/workspace/Workspace.h"
#include "platform/Error.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <array>

namespace glyphscope {

namespace {

// Delay, in milliseconds, between releasing a grab on the default picture and grabTimerFired
// restoring it.
constexpr int kGrabRestoreMs = 500;
// Fixed pixel width of the scrolled tool column; horizontal scrolling is off, so its content must
// fit this width.
constexpr int kToolColumnWidth = 240;
// Fill of the magnifier source wherever neither picture covers the screen.
const QColor kHatchGrey(170, 178, 189);

// Sets a slider from code; its change handler runs when the position changes.
void setPosition(QSlider* slider, int position) {
    slider->setValue(position);
}

// A flat, text-only button that mirrors its action's text and enabled state and triggers it.
QToolButton* barItem(QAction* action, QWidget* parent) {
    auto* item = new QToolButton(parent);
    item->setDefaultAction(action);
    item->setAutoRaise(true);
    item->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return item;
}

} // namespace

ImagePage::ImagePage(Workspace& workspace, PageHost& host, QWidget* parent)
    : QWidget(parent), workspace_(workspace), host_(host) {
    setObjectName("ImagePage");
    tools_ = new ToolColumn;
    defaultPane_ = new ImagePane("Image1", "Image default", this);
    modifiedPane_ = new ImagePane("ImageModified", "Image modified", this);
    cropped_ = new CroppedPanel(workspace, host, this);
    // The file commands take the cropped panel's list, so the panel must exist first.
    files_ = new ImageFileCommands(workspace, host, *this, *cropped_->thumb);
    // The magnifier reads the zoom slider each time it asks and gets its pixels from windowPixels,
    // its only links to the page.
    magnifier_ = new Magnifier(
        this, [this] { return tools_->sbzoom->value(); },
        [this](const QRect& rect) { return windowPixels(rect); });
    // A burst of colour moves becomes one adjustColours call with all five positions read when it
    // runs, so only the last positions count.
    colourChange_ = new DeferredCall(
        [this] {
            workspace_.adjustColours({tools_->tbhue->value(), tools_->tbsaturation->value(),
                                      tools_->tbvalue->value(), tools_->tbbrightness->value(),
                                      tools_->tbcontrast->value()});
        },
        this);
    geometryChange_ = new DeferredCall([this] { runGeometryChange(); }, this);
    // Single shot: a new release restarts the countdown, so grabTimerFired runs once after the
    // last release.
    Timerunoimage1 = new QTimer(this);
    Timerunoimage1->setObjectName("Timerunoimage1");
    Timerunoimage1->setSingleShot(true);
    Timerunoimage1->setInterval(kGrabRestoreMs);
    connect(Timerunoimage1, &QTimer::timeout, this, &ImagePage::grabTimerFired);

    // The "Image" bar: opening and capturing a picture.
    auto* imageBar = new QGroupBox("Image", tools_);
    auto* barLayout = new QHBoxLayout(imageBar);
    barLayout->addWidget(barItem(host.actions().Open1, imageBar));
    barLayout->addWidget(barItem(host.actions().Capture1, imageBar));
    // Index 0 puts the Image bar above everything the tool column laid out itself; the column's
    // layout is used as a box layout here.
    static_cast<QBoxLayout*>(tools_->layout())->insertWidget(0, imageBar);
    // The one-step road: clean, read and search without leaving the page by hand.
    auto* identify = new QToolButton(tools_);
    identify->setObjectName("btnidentify");
    identify->setDefaultAction(host.actions().acIdentify);
    identify->setToolButtonStyle(Qt::ToolButtonTextOnly);
    identify->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    identify->setMinimumHeight(40);
    QFont large = identify->font();
    large.setPointSize(large.pointSize() + 3);
    large.setBold(true);
    identify->setFont(large);
    identify->setToolTip("Clean the picture, read its letters and find its font (Ctrl+I)");
    // Index 1 places the Identify button right under the Image bar.
    static_cast<QBoxLayout*>(tools_->layout())->insertWidget(1, identify);

    auto* toolScroll = new QScrollArea(this);
    toolScroll->setWidget(tools_);
    toolScroll->setWidgetResizable(true);
    toolScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    toolScroll->setFixedWidth(kToolColumnWidth);
    toolScroll->setFrameShape(QFrame::NoFrame);

    auto* panes = new QSplitter(Qt::Vertical, this);
    panes->addWidget(defaultPane_);
    panes->addWidget(modifiedPane_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(toolScroll);
    layout->addWidget(panes, 1);
    layout->addWidget(cropped_);

    connectTools();
    connectWindow();
    // Shows the workspace's current pictures, so a page built after a picture was loaded is not
    // blank.
    refreshPictures();
}

ImagePage::~ImagePage() = default;

const ImageModel& ImagePage::model() const {
    return workspace_.images();
}

PictureView* ImagePage::Image1() const {
    return defaultPane_->picture();
}

PictureView* ImagePage::ImageModified() const {
    return modifiedPane_->picture();
}

void ImagePage::connectTools() {
    ToolColumn& t = *tools_;
    // The label follows every change, but the rebuild is scheduled only while recomputeOnSliders_
    // is set, so UpdateControls(false) can move the slider without rebuilding.
    connect(t.trresize, &QSlider::valueChanged, this, [this](int position) {
        tools_->lbresize->setText(QString("%1%").arg(position));
        if (recomputeOnSliders_)
            geometryChanged(true);
    });
    // Goes through setValue, so the same handler runs as for a user move, and nothing runs if the
    // slider is already at 100.
    connect(t.btn100, &QPushButton::clicked, this, [this] { setPosition(tools_->trresize, 100); });
    connect(t.trrotate, &QSlider::valueChanged, this, [this](int angle) {
        tools_->lbrot->setText(QString::fromUtf8("%1 °").arg(angle));
        if (recomputeOnSliders_)
            geometryChanged(false);
    });
    connect(t.btn0, &QPushButton::clicked, this, [this] { setPosition(tools_->trrotate, 0); });
    connect(t.sbzoom, &QSlider::valueChanged, this,
            [this](int position) { tools_->lbzoom->setText(QString("X%1").arg(position)); });
    connect(t.trlight, &QSlider::valueChanged, this, [this](int position) {
        // Shows the offset from 100: position 125 reads ±25%.
        tools_->lbrange->setText(QString::fromUtf8("Color range ±%1%").arg(position - 100));
    });
    // Listed in the order of colourSliders(), so index i pairs each slider with the value it
    // reports when moved.
    constexpr std::array<ColourSlider, 5> kColourSliders{
        ColourSlider::Hue, ColourSlider::Saturation, ColourSlider::Value, ColourSlider::Brightness,
        ColourSlider::Contrast};
    for (std::size_t i = 0; i < kColourSliders.size(); ++i) {
        QSlider* slider = t.colourSliders()[i];
        connect(slider, &QSlider::valueChanged, this, &ImagePage::colourSliderChanged);
        // Only the user's moves trigger actions: positions set from code keep no undo step.
        connect(slider, &QSlider::actionTriggered, this,
                [this, slider, moved = kColourSliders[i]] { colourSliderMoving(slider, moved); });
        // A drag of the handle is one step, from the press to the release.
        connect(slider, &QSlider::sliderPressed, &workspace_, &Workspace::endColourRun);
        connect(slider, &QSlider::sliderReleased, &workspace_, &Workspace::endColourRun);
    }

    connect(t.btnRestoreImage1, &QPushButton::clicked, this, &ImagePage::restoreOriginal);
    connect(t.btnapply, &QPushButton::clicked, this, &ImagePage::apply);
    connect(t.btnautoclean, &QPushButton::clicked, this,
            [this] { runModifiedTool(ModifiedImageTool::AutoClean); });
    connect(t.btntoblack, &QPushButton::clicked, this,
            [this] { runModifiedTool(ModifiedImageTool::ToBlack); });
    connect(t.btninvert, &QPushButton::clicked, this,
            [this] { runModifiedTool(ModifiedImageTool::Invert); });
    connect(t.btngray, &QPushButton::clicked, this,
            [this] { runModifiedTool(ModifiedImageTool::Grayscale); });
    connect(t.btnedge, &QPushButton::clicked, this,
            [this] { runModifiedTool(ModifiedImageTool::EdgeDetect); });
    connect(t.btnantialias, &QPushButton::clicked, this,
            [this] { runModifiedTool(ModifiedImageTool::AntiAlias); });
    connect(t.acminus, &QAction::triggered, this, [this] { backgroundStep(true); });
    connect(t.acplus, &QAction::triggered, this, [this] { backgroundStep(false); });
    // The event filter lets hovering these buttons start background clearing and refresh their
    // tooltips; mouse tracking delivers moves with no button held.
    for (QWidget* button : {static_cast<QWidget*>(t.btnminus), static_cast<QWidget*>(t.btnplus)}) {
        button->setMouseTracking(true);
        button->installEventFilter(this);
    }
    updateBackgroundHint();

    QAction* undoAction = host_.actions().acUndoModified;
    undoAction->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    undoAction->setToolTip("Undo modified image - CTRL+Z");
    t.btnUndoModified->setDefaultAction(undoAction);
    t.btnUndoModified->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The toolbar button and Ctrl+Z share this action, so both take the same undo path.
    connect(undoAction, &QAction::triggered, this, &ImagePage::undo);

    connect(t.btnaddmodified, &QPushButton::clicked, cropped_, &CroppedPanel::addModified);
    connect(t.btnCropchars, &QPushButton::clicked, cropped_, &CroppedPanel::cropChars);
    // The screen crop buttons run the screen capture's command, which the frame connects.
    for (QPushButton* button : {t.btncropdefault, t.btncrop2})
        connect(button, &QPushButton::clicked, this, &ImagePage::cropFromScreenRequested);

    // Each view's mouse signals carry the view they came from, so one set of handlers serves both
    // pictures.
    for (PictureView* view : {Image1(), ImageModified()}) {
        connect(view, &PictureView::pressed, this,
                [this, view](Qt::MouseButton button, const QPoint& p, const QPoint& global) {
                    picturePressed(view, button, p, global);
                });
        connect(view, &PictureView::released, this,
                [this, view](Qt::MouseButton button) { pictureReleased(view, button); });
        connect(
            view, &PictureView::moved, this,
            [this, view](const QPoint& p, const QPoint& global) { pictureMoved(view, p, global); });
    }
    for (ImagePane* pane : {defaultPane_, modifiedPane_})
        connect(pane, &ImagePane::backgroundHovered, magnifier_, &Magnifier::hideMagnifier);

    connect(cropped_, &CroppedPanel::openRequested, files_, &ImageFileCommands::Open);
    // Pending slider work lands before the cropped panel reads the modified image it cuts.
    connect(cropped_, &CroppedPanel::aboutToReadModifiedImage, this, &ImagePage::settle);
}

void ImagePage::connectWindow() {
    // The pictures follow the workspace, whoever changed them.
    connect(&workspace_, &Workspace::defaultImageChanged, this,
            [this] { Image1()->setPicture(model().defaultImage); });
    connect(&workspace_, &Workspace::modifiedImageChanged, this, [this] {
        ImageModified()->setPicture(model().modifiedImage);
        // The background minus and plus buttons are hidden once ToBlack has been applied.
        tools_->setBackgroundButtonsVisible(!model().ToBlackApplied);
    });
    // Whenever the host collects its action inputs, this fills in the page's part from the model
    // and the cropped list.
    host_.reportActionState([this](ActionInputs& inputs) {
        inputs.defaultImageEmpty = model().defaultImage.empty();
        inputs.modifiedImageEmpty = model().modifiedImage.empty();
        inputs.croppedListEmpty = cropped_->thumb->count() == 0;
        inputs.modifiedUndoEmpty = model().ModifiedUndo.empty();
    });
    connect(host_.actions().Open1, &QAction::triggered, files_, &ImageFileCommands::Open);
    connect(host_.actions().acPaste, &QAction::triggered, files_, &ImageFileCommands::paste);
    connect(host_.actions().Sampleimages1, &QAction::triggered, files_,
            &ImageFileCommands::SampleImages);
    connect(host_.actions().acSavemdefault, &QAction::triggered, files_,
            &ImageFileCommands::saveDefaultImage);
    connect(host_.actions().acSaveModified, &QAction::triggered, files_,
            &ImageFileCommands::saveModifiedImage);
    connect(host_.actions().acSaveCropped, &QAction::triggered, files_,
            &ImageFileCommands::saveCroppedCharacters);
}

bool ImagePage::chooseSample() {
    return cropped_->sampleChoice();
}

bool ImagePage::openDropped(const QMimeData* data) {
    // Both switch to the image page before loading, so any error message appears over it.
    host_.showPage(Page::Image);
    return files_->openMimeData(data, MessageId::NotAPicture);
}

bool ImagePage::openPicture(const QString& path) {
    host_.showPage(Page::Image);
    return files_->openFile(path, true);
}

void ImagePage::addModifiedImage() {
    cropped_->addModified();
}

void ImagePage::settle() {
    // Runs any waiting geometry work and then any waiting colour work now, instead of when their
    // calls fire.
    geometryChange_->flush();
    colourChange_->flush();
}

void ImagePage::refreshPictures() {
    Image1()->setPicture(model().defaultImage);
    ImageModified()->setPicture(model().modifiedImage);
    tools_->setBackgroundButtonsVisible(!model().ToBlackApplied);
}

void ImagePage::showDefaultImageSize() {
    // Width and height of the default image with a fixed depth text, for example 640 x 480 x 24b.
    host_.setStatusText(StatusPanel::ImageFacts,
                        QString::asprintf("%d x %d x %s", model().defaultImage.width(),
                                          model().defaultImage.height(), "24b"));
}

// Geometry: each move rebuilds the default image from the opened picture. A move of the other
// slider first completes the waiting one, since each works from what the other left.
void ImagePage::geometryChanged(bool resize) {
    // Example: a resize is waiting when the rotate slider moves, so the resize runs now and the
    // rotate is scheduled; two resize moves in a row share one run.
    if (geometryChange_->pending() && pendingResize_ != resize)
        geometryChange_->flush();
    pendingResize_ = resize;
    geometryChange_->schedule();
}

void ImagePage::runGeometryChange() {
    // Both positions are read when the call runs, not when it was scheduled, and each rebuild
    // receives the other slider's value too.
    const int scale = tools_->trresize->value();
    const int angle = tools_->trrotate->value();
    try {
        const bool changed = pendingResize_ ? workspace_.resizeDefault(scale, angle)
                                            : workspace_.rotateDefault(angle, scale);
        // When nothing changed the size text is left as it is.
        if (!changed)
            return;
    } catch (const Error& error) {
        showError(this, error);
        return;
    }
    showDefaultImageSize();
}

void ImagePage::colourSliderChanged() {
    updateColourLabels();
    if (recomputeOnSliders_)
        colourChange_->schedule();
}

void ImagePage::colourSliderMoving(QSlider* slider, ColourSlider moved) {
    // An action at the end of the slider's range moves nothing.
    if (slider->sliderPosition() == slider->value() || model().colourRun() == moved)
        return;
    // The move of another slider still waiting lands first: it belongs to the picture kept.
    settle();
    // Reached only when the run switches to another slider, so repeated actions on one slider stay
    // in a single run.
    workspace_.startColourMove(moved);
}

void ImagePage::updateColourLabels() {
    const ToolColumn& t = *tools_;
    t.lbhue->setText(QString("Hue  %1").arg(t.tbhue->value()));
    t.lbsaturation->setText(QString("Saturation  %1").arg(t.tbsaturation->value()));
    t.lbvalue->setText(QString("Value  %1").arg(t.tbvalue->value()));
    t.lbbrightness->setText(QString("Brightness  %1").arg(t.tbbrightness->value()));
    t.lbcontrast->setText(QString("Contrast  %1").arg(t.tbcontrast->value()));
}

void ImagePage::UpdateControls(bool recompute) {
    // With recompute false the sliders return to rest without rebuilding; recomputeOnSliders_ is
    // set true again at the end in both cases.
    recomputeOnSliders_ = recompute;
    // Resting positions: size 100%, rotation 0 and range 125, shown as ±25%; the colour sliders
    // rest at 0.
    const std::array<std::pair<QSlider*, int>, 3> geometryAndRange{
        {{tools_->trresize, 100}, {tools_->trrotate, 0}, {tools_->trlight, 125}}};
    for (const auto& [slider, position] : geometryAndRange) {
        setPosition(slider, position);
        // Each reset is settled on its own, so a geometry change never waits behind the next
        // slider's.
        settle();
    }
    for (QSlider* slider : tools_->colourSliders())
        setPosition(slider, 0);
    settle();
    recomputeOnSliders_ = true;
}

void ImagePage::restoreOriginal() {
    settle();
    workspace_.restoreOriginal();
    // With recompute true, a slider that was off its rest position rebuilds the picture as it
    // returns; one already at rest triggers nothing.
    UpdateControls(true);
}

void ImagePage::resetColourSliders() {
    for (QSlider* slider : tools_->colourSliders())
        setPosition(slider, 0);
    // Unlike undo, recomputeOnSliders_ is left as it is, and the flush runs the zeroed colour
    // positions at once.
    colourChange_->flush();
}

void ImagePage::apply() {
    settle();
    workspace_.applyDefault();
    // After the apply the colour sliders go back to 0.
    resetColourSliders();
}

void ImagePage::runModifiedTool(ModifiedImageTool tool) {
    settle();
    try {
        workspace_.applyTool(tool);
    } catch (const Error& error) {
        // A failing tool shows its error and the page carries on.
        showError(this, error);
    }
}

void ImagePage::undo() {
    settle();
    // With nothing to undo, only the settle has happened.
    if (model().ModifiedUndo.empty())
        return;
    workspace_.undoModified();
    // The picture brought back is the base now: the colour sliders read 0 from it, so that the
    // next move does not lay the positions of the undone moves on it again.
    recomputeOnSliders_ = false;
    for (QSlider* slider : tools_->colourSliders())
        setPosition(slider, 0);
    recomputeOnSliders_ = true;
}

void ImagePage::backgroundButtonEntered() {
    settle();
    // Entering either background button settles and starts a clearing run, which the minus and
    // plus steps that follow then use.
    workspace_.startBackgroundClearing();
    updateBackgroundHint();
}

void ImagePage::backgroundStep(bool minus) {
    settle();
    workspace_.stepBackground(minus);
    updateBackgroundHint();
}

void ImagePage::updateBackgroundHint() {
    const QString hint = "Clear image modified background: " +
                         QString::fromStdString(model().backgroundPercentage());
    tools_->acminus->setToolTip(hint);
    tools_->acplus->setToolTip(hint);
}

bool ImagePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tools_->btnminus || watched == tools_->btnplus) {
        if (event->type() == QEvent::Enter)
            backgroundButtonEntered();
        else if (event->type() == QEvent::MouseMove)
            updateBackgroundHint();
    }
    // Every event still reaches the base filter, so the buttons also behave as usual.
    return QWidget::eventFilter(watched, event);
}

// Mouse on the pictures: the left button grabs, the right button shows the magnifier.
void ImagePage::picturePressed(PictureView* view, Qt::MouseButton button, const QPoint& position,
                               const QPoint& globalPosition) {
    // The press time is kept so grab can count elapsed time from the press rather than from when
    // grab itself began.
    FStartTime = QDateTime::currentDateTime();
    if (button == Qt::LeftButton) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        grab(view, position);
        QApplication::restoreOverrideCursor();
    } else if (button == Qt::RightButton) {
        magnifier_->showAt(globalPosition);
    }
    view->setCursor(Qt::PointingHandCursor);
}

void ImagePage::grab(PictureView* view, const QPoint& position) {
    settle();
    // The view stays disabled after the grab: on release the modified view is enabled again, the
    // default view only when the grab timer fires.
    view->setEnabled(false);
    const auto showProgress = [this](const QString& text) {
        host_.setStatusText(StatusPanel::Progress, text);
    };
    showProgress(messageString(MessageId::ProcessingImage));
    // Moves the start back by the time since the press: 200 ms after the press, the clock starts
    // 200 ms earlier.
    const auto startTime =
        std::chrono::steady_clock::now() -
        std::chrono::milliseconds(FStartTime.msecsTo(QDateTime::currentDateTime()));
    // The range slider's position is passed with the point; the callback shows each elapsed-time
    // text on the progress panel.
    workspace_.grab(
        view == Image1() ? GrabTarget::DefaultImage : GrabTarget::ModifiedImage, position.x(),
        position.y(), tools_->trlight->value(),
        [&showProgress](const std::string& elapsed) {
            showProgress(
                messageString(MessageId::ProcessingImageFor, {QString::fromStdString(elapsed)}));
        },
        startTime);
    showProgress(messageString(MessageId::FinishingImage));
    // Then the colour sliders return to 0 and every roll-out panel of the page is collapsed.
    resetColourSliders();
    RollOutPanel::collapseAll(this);
}

void ImagePage::pictureReleased(PictureView* view, Qt::MouseButton) {
    magnifier_->hideMagnifier();
    if (view == Image1()) {
        // The default picture is restored through grabTimerFired after kGrabRestoreMs, and stays
        // disabled until then.
        Timerunoimage1->start();
    } else {
        view->setEnabled(true);
        host_.setStatusText(StatusPanel::Progress, "");
    }
    view->setCursor(Qt::PointingHandCursor);
    Image1()->update();
    ImageModified()->update();
}

void ImagePage::grabTimerFired() {
    Timerunoimage1->stop();
    workspace_.restoreDefaultAfterGrab();
    Image1()->setEnabled(true);
    host_.setStatusText(StatusPanel::Progress, "");
}

void ImagePage::pictureMoved(PictureView* view, const QPoint& position,
                             const QPoint& globalPosition) {
    view->setCursor(Qt::PointingHandCursor);
    // A one-pixel border counts as outside, so leaving the view hides the magnifier even when the
    // last move lands on its edge.
    const QRect inner = view->rect().adjusted(1, 1, -1, -1);
    if (!inner.contains(position)) {
        magnifier_->hideMagnifier();
        Image1()->update();
        ImageModified()->update();
        return;
    }
    if (magnifier_->isVisible()) {
        magnifier_->follow(globalPosition);
        Image1()->update();
        ImageModified()->update();
    }
}

// What the window shows in a rectangle of the screen, as far as the two pictures go: the
// magnifier's source where the screen itself cannot be read.
QImage ImagePage::windowPixels(const QRect& globalRect) const {
    QImage pixels(globalRect.size(), QImage::Format_RGB32);
    // Any part of the rectangle no visible picture covers keeps this fill.
    pixels.fill(kHatchGrey);
    QPainter painter(&pixels);
    for (const PictureView* view : {Image1(), ImageModified()}) {
        if (!view->isVisible() || view->picture().isNull())
            continue;
        // Only the part of the view that is actually visible on screen is copied.
        const QRect shown = view->visibleRegion().boundingRect();
        const QRect onScreen(view->mapToGlobal(shown.topLeft()), shown.size());
        const QRect part = onScreen.intersected(globalRect);
        if (part.isEmpty())
            continue;
        // The target is offset from the rectangle's corner, and the source is the same part mapped
        // back into the view's coordinates.
        painter.drawImage(part.topLeft() - globalRect.topLeft(), view->picture(),
                          QRect(view->mapFromGlobal(part.topLeft()), part.size()));
    }
    return pixels;
}

void ImagePage::takeNewPicture(const Bitmap& picture, const std::string& fileName,
                               bool restartUndo) {
    // Waiting work lands and the sliders reset without rebuilding before the workspace loads the
    // picture, so no old slider position is applied to it; the cropped list is wiped afterwards
    // for the new picture.
    settle();
    UpdateControls(false);
    host_.setStatusText(StatusPanel::Progress, "");
    workspace_.loadImage(picture, fileName, restartUndo);
    showDefaultImageSize();
    cropped_->wipe();
    host_.showPage(Page::Image);
}

void ImagePage::UpdateCroppedImages() {
    settle();
    // Waiting slider work lands before the workspace clears its pictures.
    workspace_.clearPictures();
}

} // namespace glyphscope
