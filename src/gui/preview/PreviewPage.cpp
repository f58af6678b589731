/*
 * Builds and drives the preview page: a row of column buttons, a vertical sample-size slider, the
 * font list with its cell delegate, and a picture pane that is either docked beside the list or
 * floats over it. Rows come from one of two background jobs. One reorders the match list by
 * whether each font draws the sample text; the other scans a font folder. fillRows records whether
 * the rows are face names and, for match rows, each row's index into the match list;
 * percentageOfRow and the double-click handler use that index to look the match up again. Changes
 * to the column count or sample size go through relayout, while look and match-list changes only
 * repaint the viewport.
 */
#include "gui/preview/PreviewPage.h"

#include "engine/imaging/ImageLoader.h"
#include "engine/preview/FontFolderListing.h"
#include "engine/preview/PreviewRowHeights.h"
#include "engine/preview/PreviewRowOrder.h"
#include "engine/preview/PreviewTexts.h"
#include "gui/preview/CustomTextForm.h"
#include "gui/preview/FontFileActions.h"
#include "gui/preview/ManageDialog.h"
#include "gui/preview/PicturePane.h"
#include "gui/preview/PreviewCellDelegate.h"
#include "gui/preview/PreviewFontList.h"
#include "gui/widgets/BackgroundJob.h"
#include "gui/widgets/BitmapPicture.h"
#include "gui/widgets/FontViewer.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/workspace/MainActions.h"
#include "gui/workspace/MatchListModel.h"
#include "gui/workspace/PageHost.h"
#include "gui/workspace/Workspace.h"
#include "platform/Error.h"
#include "platform/Paths.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace glyphscope {

namespace {

// How often the pane's swatch reads the colour under the mouse.
constexpr int kColourPickMs = 50;

} // namespace

// text_ and cells_ take registry_ by reference during construction, so registry_ must be declared,
// and therefore constructed, before them.
PreviewPage::PreviewPage(Workspace& workspace, PageHost& host, QWidget* parent)
    : QWidget(parent), workspace_(workspace), host_(host), text_(registry_),
      cells_(registry_, text_) {
    setObjectName("MultipreviewPage");
    // The delegate reads the paint settings and each row's percentage through these callbacks at
    // paint time, so every paint sees the current state.
    delegate_ = new PreviewCellDelegate(
        cells_, [this] { return paintSettings(); },
        [this](int row) { return percentageOfRow(row); }, this);
    fontbox = new PreviewFontList(*delegate_, this);

    SliderFont = new QSlider(Qt::Vertical, this);
    SliderFont->setObjectName("SliderFont");
    SliderFont->setRange(kPreviewMinSampleSize, kPreviewMaxSampleSize);
    SliderFont->setSingleStep(1);
    SliderFont->setValue(kPreviewStartSampleSize);
    // On a vertical slider, inverted appearance puts the smallest sample size at the top.
    SliderFont->setInvertedAppearance(true);
    SliderFont->setToolTip("Sample size");
    lbFontSize = new QLabel(QString::number(kPreviewStartSampleSize), this);
    lbFontSize->setObjectName("lbFontSize");
    lbFontSize->setAlignment(Qt::AlignCenter);

    auto* sizeColumn = new QVBoxLayout;
    sizeColumn->addWidget(lbFontSize);
    sizeColumn->addWidget(SliderFont, 1, Qt::AlignHCenter);
    listRow_ = new QHBoxLayout;
    listRow_->addWidget(fontbox, 1);
    listRow_->addLayout(sizeColumn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(createScrollPanel());
    layout->addLayout(listRow_, 1);

    pan = new PicturePane(this);
    // The pane starts docked, between the list and the size column.
    dockPane();

    Popcopy = new QMenu(this);
    Popcopy->setObjectName("Popcopy");
    Popcopy->addAction(host_.actions().accopy);
    Popcopy->addSeparator();
    mnselectall = Popcopy->addAction("Select all");
    // The list catches Ctrl+A itself and emits selectAllRequested, which also ends in
    // selectAllRows.
    mnselectall->setShortcut(QKeySequence("Ctrl+A"));

    picktmr2 = new QTimer(this);
    picktmr2->setObjectName("picktmr2");
    picktmr2->setInterval(kColourPickMs);

    managedlg = new Tmanagedlg(this);
    Form2 = new TForm2(workspace_, this);
    fileActions = new FontFileActions(workspace_, host_, *managedlg, this);
    listing_ = new BackgroundJob(this);
    connect(listing_, &BackgroundJob::finished, this, &PreviewPage::listingEnded);
    // The folder dialog is reached through this callable, and mnbrowseClick always calls through
    // it.
    chooseFontFolder = [this](const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(this, title, start);
    };

    connectControls();
    connectActions();
    // The first layout uses one column, matching the first column button, which createScrollPanel
    // checks.
    fontbox->relayout(1, kPreviewStartSampleSize);
}

PreviewPage::~PreviewPage() = default;

QWidget* PreviewPage::createScrollPanel() {
    ScrollPanel1 = new QWidget(this);
    ScrollPanel1->setObjectName("ScrollPanel1");
    auto* row = new QHBoxLayout(ScrollPanel1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(new QLabel("Columns:", ScrollPanel1));
    columnButtons = new QButtonGroup(this);
    columnButtons->setExclusive(true);
    // Each button's id is its column count, from 1 to kPreviewMaxColumns, so the group's checkedId
    // is the column count itself; col holds the same buttons at index id - 1.
    for (int i = 0; i < kPreviewMaxColumns; ++i) {
        auto* button = new QToolButton(ScrollPanel1);
        button->setObjectName(QString("col%1").arg(i + 1));
        button->setText(QString::number(i + 1));
        button->setCheckable(true);
        button->setFixedSize(24, 22);
        columnButtons->addButton(button, i + 1);
        row->addWidget(button);
        col[std::size_t(i)] = button;
    }
    col[0]->setChecked(true);
    row->addStretch();
    return ScrollPanel1;
}

void PreviewPage::connectControls() {
    // Every button runs the same handler, which reads the count from the group's checked id rather
    // than from the clicked one.
    connect(columnButtons, &QButtonGroup::idClicked, this, [this] { col1Click(); });
    // Page and arrow keys change the value without the handle being held, so they relayout at
    // once. A drag only updates the label until sliderReleased fires.
    connect(SliderFont, &QSlider::valueChanged, this, [this](int value) {
        lbFontSize->setText(QString::number(value));
        // Dragging only shows the number; the rows follow on release or at once for keys.
        if (!SliderFont->isSliderDown())
            SliderFontChanged();
    });
    connect(SliderFont, &QSlider::sliderReleased, this, &PreviewPage::SliderFontChanged);

    connect(fontbox, &QListView::clicked, this, &PreviewPage::fontboxClick);
    connect(fontbox, &QListView::doubleClicked, this, &PreviewPage::fontboxDblClick);
    connect(fontbox, &PreviewFontList::selectAllRequested, this, &PreviewPage::selectAllRows);
    connect(fontbox, &PreviewFontList::copyRequested, this, &PreviewPage::accopyExecute);
    connect(fontbox, &PreviewFontList::popupRequested, this,
            [this](const QPoint& at) { Popcopy->popup(at); });
    connect(fontbox, &PreviewFontList::mouseMovedTo, this, &PreviewPage::followMouse);
    connect(mnselectall, &QAction::triggered, this, &PreviewPage::selectAllRows);

    connect(pan, &PicturePane::dragStarted, this, &PreviewPage::floatPane);
    connect(picktmr2, &QTimer::timeout, pan, &PicturePane::pickColourUnderCursor);
    connect(pan, &PicturePane::textColourPicked, &workspace_, &Workspace::setSampleTextColour);
    connect(pan, &PicturePane::backColourPicked, &workspace_, &Workspace::setSampleBackColour);
    connect(pan->mnloadfile, &QAction::triggered, this, &PreviewPage::loadPanePicture);
    connect(pan->mncroppedchar, &QAction::triggered, this,
            [this] { pan->setPicture(bitmapPicture(workspace_.images().sampleBitmap)); });
    connect(pan->mnloadedimage, &QAction::triggered, this,
            [this] { pan->setPicture(bitmapPicture(workspace_.images().defaultImage)); });

    // What the cells show follows the shared look and, by position, the match rows.
    QWidget* cells = fontbox->viewport();
    // These connections only repaint the visible cells. Percentages and match lookups are read
    // again at paint time, so nothing is recomputed here.
    connect(&workspace_, &Workspace::previewLookChanged, cells, qOverload<>(&QWidget::update));
    const MatchListModel* matches = &workspace_.matchList();
    connect(matches, &QAbstractItemModel::modelReset, cells, qOverload<>(&QWidget::update));
    connect(matches, &QAbstractItemModel::layoutChanged, cells, qOverload<>(&QWidget::update));
    connect(matches, &QAbstractItemModel::rowsRemoved, cells, qOverload<>(&QWidget::update));
    connect(matches, &QAbstractItemModel::dataChanged, cells, qOverload<>(&QWidget::update));
    connect(&workspace_, &Workspace::storedSettingsRestored, this,
            &PreviewPage::restoreStoredSettings);
}

void PreviewPage::connectActions() {
    MainActions& actions = host_.actions();
    connect(actions.accopy, &QAction::triggered, this, &PreviewPage::accopyExecute);
    connect(actions.accustom, &QAction::triggered, this, &PreviewPage::accustomExecute);
    connect(actions.acnames, &QAction::toggled, fontbox->viewport(), qOverload<>(&QWidget::update));
    // Hides a visible pane. A hidden one is docked again before it is shown, so a pane that had
    // floated comes back beside the list.
    connect(actions.acpane, &QAction::triggered, this, [this] {
        if (!pan->isHidden()) {
            pan->hide();
            return;
        }
        dockPane();
        pan->show();
    });
    connect(actions.Windowsfonts1, &QAction::triggered, this, &PreviewPage::Windowsfonts1Click);
    connect(actions.mnbrowse, &QAction::triggered, this, &PreviewPage::mnbrowseClick);
    // Tells the host whether the pane is showing and whether any rows are selected, so it can set
    // its actions' enabled and checked states.
    host_.reportActionState([this](ActionInputs& inputs) {
        inputs.paneVisible = !pan->isHidden();
        inputs.previewHasSelection = fontbox->selectedCount() > 0;
    });
}

void PreviewPage::restoreStoredSettings() {
    // Clamping to 1..8 keeps the index into col within its 8 buttons. setChecked does not emit
    // idClicked, so no relayout runs here.
    const int columns = std::clamp(workspace_.storedSettings().previewColumns, 1, 8);
    // Takes effect when the list is next filled.
    col[std::size_t(columns - 1)]->setChecked(true);
}

int PreviewPage::columnCount() const {
    // checkedId is -1 when no button is checked; the max turns that into one column.
    return std::max(1, columnButtons->checkedId());
}

PreviewPaintSettings PreviewPage::paintSettings() const {
    PreviewPaintSettings settings;
    settings.systemSource = systemRows_;
    settings.fontNames = host_.actions().acnames->isChecked();
    settings.sampleText = workspace_.sampleText();
    settings.textColour = workspace_.sampleTextColour();
    settings.backColour = workspace_.sampleBackColour();
    settings.listTextColour = fontbox->palette().color(QPalette::Text);
    settings.focusColour = fontbox->palette().color(QPalette::Highlight);
    return settings;
}

std::optional<std::size_t> PreviewPage::matchOfRow(int row) const {
    // Rows filled from a folder scan have no match rows, so every such row yields nullopt and
    // shows no percentage.
    if (row < 0 || std::size_t(row) >= matchRows_.size())
        return std::nullopt;
    // A match row that is gone since (the threshold pruned the list) is none.
    const std::size_t match = matchRows_[std::size_t(row)];
    if (match >= workspace_.matchList().rows().size())
        return std::nullopt;
    return match;
}

QString PreviewPage::percentageOfRow(int row) const {
    const std::optional<std::size_t> match = matchOfRow(row);
    if (!match)
        return {};
    // The score the list is ranked by: a re-scored row's refined score, else its match.
    return QString::fromStdString(workspace_.matchList().rankingScoreText(int(*match))) + "%";
}

void PreviewPage::relayout() {
    fontbox->relayout(columnCount(), SliderFont->value());
}

// Every fill goes through relayout, which measures each of the new rows again.
void PreviewPage::fillRows(const QStringList& rows, bool systemRows,
                           std::vector<std::size_t> matchRows) {
    systemRows_ = systemRows;
    matchRows_ = std::move(matchRows);
    fontbox->setUpdatesEnabled(false);
    fontbox->rows().setStringList(rows);
    relayout();
    fontbox->setUpdatesEnabled(true);
}

void PreviewPage::saveMatchList() {
    fileActions->lbsavetofileClick();
}

void PreviewPage::copyFonts(const std::vector<int>& matchRows) {
    fileActions->copyMatchFonts(matchRows);
}

// Rows are collected in match-list order, so an index into rows is also a match-list index. The
// list is emptied and the page shown at once, and the filled list arrives later from the job.
void PreviewPage::lbviewallClick(bool systemSource) {
    picktmr2->start();
    std::vector<std::string> rows;
    for (const MatchRow& match : workspace_.matchList().rows())
        rows.push_back(systemSource ? match.faceName : match.path);
    host_.showPage(Page::Preview);
    fillRows({}, systemSource);
    // Whether each font has the sample's characters is read from its file, beside the window;
    // the list is filled once all are read. A view asked for meanwhile replaces this one.
    stopOrdering();
    // The wait cursor is removed by stopOrdering, which the finished handler calls only for the
    // current job.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* job = new BackgroundJob(this);
    ordering_ = job;
    // A replaced job's last signals may still arrive: only the current one's count.
    connect(job, &BackgroundJob::finished, this, [this, job] {
        if (ordering_ == job)
            stopOrdering();
    });
    // The rows and sample text are captured by value, so later edits to the sample or the match
    // list do not affect a running job.
    job->start([this, job, rows = std::move(rows), systemSource,
                text = workspace_.sampleText().toStdString()](JobControl& control) {
        // order holds indices into rows, listed with the fonts that draw the text first. Because
        // rows follows match-list order, order[i] is also the match behind list row i, and it is
        // passed to fillRows as matchRows.
        std::vector<std::size_t> order =
            rowsThatDrawTheTextFirst(rows, systemSource, text, control);
        QStringList ordered;
        for (const std::size_t row : order)
            ordered.append(QString::fromStdString(rows[row]));
        job->deliver([this, job, ordered = std::move(ordered), order = std::move(order),
                      systemSource]() mutable {
            // A delivery from a job that has since been replaced or stopped is dropped.
            if (ordering_ != job)
                return;
            fillRows(ordered, systemSource, std::move(order));
            host_.setStatusText(StatusPanel::Progress, QString::fromStdString(previewCountText(
                                                           ordered.size(), systemSource)));
        });
    });
}

// ordering_ is cleared so late deliveries from this job fail the ordering_ == job check. Each wait
// cursor set in lbviewallClick is restored here exactly once, because the cursor is restored only
// while a job is held.
void PreviewPage::stopOrdering() {
    if (!ordering_)
        return;
    // Its work ends at the next row; deleting the job waits for that.
    ordering_->requestStop();
    ordering_->deleteLater();
    ordering_ = nullptr;
    QApplication::restoreOverrideCursor();
}

void PreviewPage::Windowsfonts1Click() {
    // The system fonts folder is always scanned including its subfolders.
    listFontFolder(paths::systemFontsFolder(), true);
}

void PreviewPage::mnbrowseClick() {
    // The Subfolders menu check decides both the dialog title and whether the scan recurses.
    const bool subfolders = host_.actions().mnsubdirs->isChecked();
    const std::string& lastFolder = workspace_.storedSettings().browsefontsDirectory;
    const QString folder =
        chooseFontFolder(subfolders ? "Select folder folder with fonts - INCLUDING subdirectories."
                                    : "Select folder folder with fonts",
                         QString::fromStdString(lastFolder));
    // An empty string means the dialog was cancelled, so the stored folder and the list stay as
    // they were.
    if (folder.isEmpty())
        return;
    const std::string chosen = folder.toStdString();
    // The chosen folder is stored before the scan, so the next dialog opens there.
    workspace_.updateStoredSettings(
        [&chosen](ImageFormSettings& stored) { stored.browsefontsDirectory = chosen; });
    listFontFolder(chosen, subfolders);
}

void PreviewPage::listFontFolder(const std::filesystem::path& folder, bool subfolders) {
    // A second request while a scan is running is ignored rather than queued.
    if (listing_->running())
        return;
    stopOrdering();
    host_.hideBalloons();
    host_.setBackEnabled(Page::Preview, false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fillRows({}, false);
    // The match list is cleared, so the folder rows have no matches and show no percentages.
    workspace_.matchList().clear();
    host_.showPage(Page::Preview);
    emit folderListingStarted();

    // Cleared first, so listingEnded shows an empty list if no delivery arrives.
    listedFiles_.clear();
    listing_->start([this, job = listing_, folder, subfolders](JobControl& control) {
        std::vector<std::string> files;
        std::vector<std::string> folders;
        try {
            // Throwing from the progress callback unwinds the scan as soon as a stop is requested.
            // Because OperationAborted propagates and only Error is caught, a stopped scan reaches
            // no deliver.
            ScanDirectoryfolder(folder, files, folders, subfolders, [&control] {
                if (control.stopRequested())
                    throw OperationAborted();
            });
        } catch (const Error&) {
            // What was listed before the failure is shown.
        }
        QStringList rows;
        rows.reserve(qsizetype(files.size()));
        for (const std::string& file : files)
            rows.append(QString::fromStdString(file));
        // listingEnded, connected to the job's finished signal in the constructor, shows whatever
        // listedFiles_ then holds.
        job->deliver([this, rows = std::move(rows)] { listedFiles_ = rows; });
    });
}

void PreviewPage::listingEnded() {
    // This restores the wait cursor that listFontFolder set.
    QApplication::restoreOverrideCursor();
    picktmr2->start();
    // Folder rows are file paths, so systemRows is false and no match rows are given.
    fillRows(listedFiles_, false);
    host_.setStatusText(StatusPanel::Progress,
                        QString::fromStdString(previewCountText(listedFiles_.size(), false)));
}

void PreviewPage::col1Click() {
    const int columns = columnCount();
    // The chosen column count is stored before the relayout that uses it.
    workspace_.updateStoredSettings(
        [columns](ImageFormSettings& stored) { stored.previewColumns = columns; });
    relayout();
}

void PreviewPage::SliderFontChanged() {
    lbFontSize->setText(QString::number(SliderFont->value()));
    relayout();
}

void PreviewPage::fontboxClick() {
    const QModelIndex current = fontbox->currentIndex();
    const int selected = fontbox->selectedCount();
    // No status text is set when there is no current row or nothing is selected.
    if (!current.isValid() || selected == 0)
        return;
    // The status text shows the current row, how many rows are selected, and how many there are.
    host_.setStatusText(
        StatusPanel::Progress,
        QString::fromStdString(previewSelectionText(
            std::size_t(current.row()), std::size_t(selected), std::size_t(fontbox->rowCount()))));
}

void PreviewPage::fontboxDblClick() {
    const QModelIndex current = fontbox->currentIndex();
    // A double-click acts only when the clicked row is still selected after the click.
    if (!current.isValid() || !fontbox->selectionModel()->isSelected(current))
        return;
    // A face name row shows an installed font, whose file its match row names.
    QString file = current.data().toString();
    // In face-name mode the file comes from the row's match; a row with no live match opens
    // nothing.
    if (systemRows_) {
        const std::optional<std::size_t> match = matchOfRow(current.row());
        if (!match)
            return;
        file = QString::fromStdString(workspace_.matchList().rows()[*match].path);
    }
    openInFontViewer(file, this);
}

void PreviewPage::selectAllRows() {
    // Updates are switched off so that selecting every row causes one repaint rather than many.
    fontbox->setUpdatesEnabled(false);
    fontbox->selectAll();
    fontbox->setUpdatesEnabled(true);
    const int selected = fontbox->selectedCount();
    // With one row or none, the status text is left unchanged.
    if (selected > 1)
        host_.setStatusText(StatusPanel::Progress,
                            QString::fromStdString(previewSelectionText(
                                0, std::size_t(selected), std::size_t(fontbox->rowCount()))));
}

void PreviewPage::accopyExecute() {
    // The copy action is shared through the host, so it acts only while this page is showing.
    if (host_.activePage() != Page::Preview)
        return;
    fileActions->copyPreviewFonts(fontbox->selectedTexts(), systemRows_);
}

void PreviewPage::accustomExecute() {
    // The cells are repainted only when the custom text form is accepted.
    if (Form2->exec() == QDialog::Accepted)
        fontbox->viewport()->update();
}

void PreviewPage::followMouse(const QPoint& position, Qt::KeyboardModifiers modifiers) {
    // Nothing happens when the pane is not set to follow the mouse or while Ctrl is held.
    if (!pan->follows() || (modifiers & Qt::ControlModifier))
        return;
    floatPane();
    const QPoint at = fontbox->mapTo(this, position);
    // followingPanePlace picks the pane's position from the mouse point, the pane's size and the
    // page's size.
    const PanePlace place =
        followingPanePlace(at.x(), at.y(), pan->width(), pan->height(), width(), height());
    pan->move(place.left, place.top);
}

void PreviewPage::dockPane() {
    // The docked flag keeps the pane from being inserted twice; index 1 places it between the list
    // and the size column.
    if (paneDocked_)
        return;
    listRow_->insertWidget(1, pan, 0, Qt::AlignTop);
    paneDocked_ = true;
}

void PreviewPage::floatPane() {
    if (!paneDocked_)
        return;
    // The pane stays a child of the page after it leaves the layout, and raise puts it above the
    // list so it floats over it.
    listRow_->removeWidget(pan);
    paneDocked_ = false;
    pan->raise();
}

void PreviewPage::loadPanePicture() {
    const QString file = QFileDialog::getOpenFileName(
        this, "Open sample image",
        QString::fromStdString(workspace_.storedSettings().imagedlgInitialDir),
        "Images (*.bmp *.jpg *.jpeg *.png *.gif *.ico *.wmf *.emf);;All files (*)");
    if (file.isEmpty())
        return;
    // A load failure is shown in an error box, and the pane keeps its previous picture.
    try {
        pan->setPicture(bitmapPicture(LoadImageAsBitmap(file.toStdString())));
    } catch (const Error& error) {
        showError(this, error);
    }
}

} // namespace glyphscope
