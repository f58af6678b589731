#include "gui/matching/RunPage.h"

#include "engine/common/UnreadableFolders.h"
#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontdb/DatabaseRecords.h"
#include "engine/fontdb/FontFilter.h"
#include "engine/fontfiles/FontFiles.h"
#include "gui/matching/CompareImagePanel.h"
#include "gui/matching/FontSourceGroup.h"
#include "gui/matching/MatchListView.h"
#include "gui/matching/RunTaskLinks.h"
#include "gui/matching/SamplePreview.h"
#include "gui/matching/SampleTextGroup.h"
#include "gui/matching/SearchSettingsPanel.h"
#include "gui/widgets/BackgroundJob.h"
#include "gui/widgets/BalloonHint.h"
#include "gui/widgets/BitmapPicture.h"
#include "gui/widgets/FontViewer.h"
#include "gui/widgets/HoverLabel.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/workspace/GSSettingsValues.h"
#include "gui/workspace/MainActions.h"
#include "gui/workspace/MatchListModel.h"
#include "gui/workspace/PageHost.h"
#include "gui/workspace/Workspace.h"
#include "platform/Error.h"
#include "platform/Paths.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace glyphscope {

namespace {

constexpr int kColourSamplerMs = 50;
constexpr int kLeftColumnWidth = 280;
constexpr int kSymbolBalloonMs = 9000;
constexpr int kUnreadableBalloonMs = 6000;
constexpr int kSpeedBalloonMs = 4000;
constexpr int kNoSampleBalloonMs = 4000;
constexpr int kFilterBalloonMs = 3000;

// The balloons of the four offered speed modes.
struct SpeedModeNote {
    int mode;
    MessageId note;
};
constexpr std::array<SpeedModeNote, 4> kSpeedModeNotes{{
    {1, MessageId::SpeedMode1},
    {3, MessageId::SpeedMode3},
    {5, MessageId::SpeedMode5},
    {7, MessageId::SpeedMode7},
}};

// The sound records of the database as it stands on disk: a build run elsewhere (the command
// line) may have put a new file in its place since it was opened.
int databaseRecords(Workspace& workspace) {
    try {
        workspace.followReplacedDatabase();
        return workspace.database() ? tallyRecords(*workspace.database()).sound() : 0;
    } catch (const Error&) {
        return 0;
    }
}

QString sampleSizeCaption(const Bitmap& sample) {
    return QString("Size: %1 x %2").arg(sample.width()).arg(sample.height());
}

} // namespace

RunPage::RunPage(Workspace& workspace, PageHost& host, QWidget* parent)
    : QWidget(parent), workspace_(workspace), host_(host), previewText_(previewRegistry_),
      previewFont_(previewRegistry_, workspace),
      canvasFaceName_(workspace.sampleFaceName().toStdString()), model_(&workspace.matchList()),
      run_(new BackgroundJob(this)) {
    setObjectName("RunPage");
    PickTmr = new QTimer(this);
    PickTmr->setObjectName("PickTmr");
    PickTmr->setInterval(kColourSamplerMs);

    sampleText = new SampleTextGroup(workspace, host.actions().acviewfont, previewText_, this);
    // The left column scrolls, so the window keeps its small minimum size.
    auto* leftColumn = new QScrollArea(this);
    leftColumn->setObjectName("RunSettingsColumn");
    leftColumn->setWidget(createLeftColumn());
    leftColumn->setWidgetResizable(true);
    leftColumn->setFrameShape(QFrame::NoFrame);
    leftColumn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftColumn->setFixedWidth(kLeftColumnWidth +
                              leftColumn->verticalScrollBar()->sizeHint().width());
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(leftColumn);
    layout->addWidget(sampleText, 1);

    connectControls();
    connectWindow();
    connectRun();
    PaintBox2Paint();
}

// The search's thread is stopped and waited for before the page's parts go (the job is a child
// of the page, but what the search still hands over is meant for the page's list).
RunPage::~RunPage() {
    delete run_;
}

QWidget* RunPage::createLeftColumn() {
    auto* column = new QWidget;
    gbsamplechar = new QGroupBox("Sample image", column);
    gbsamplechar->setObjectName("gbsamplechar");
    sampleimage = new QLabel(gbsamplechar);
    sampleimage->setObjectName("sampleimage");
    sampleimage->setToolTip(
        "Sample image imported from  cropped list or from \" Modified Image\" window.  ");
    sampleimage->setFixedSize(sampleBoxFor(0).width, sampleBoxFor(0).height);
    sampleimage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sampleimage->setStyleSheet("background: white");
    auto* sampleLayout = new QHBoxLayout(gbsamplechar);
    sampleLayout->addWidget(sampleimage);
    sampleLayout->addStretch();

    sources = new FontSourceGroup(column);
    search = new SearchSettingsPanel(column);
    links = new RunTaskLinks(column);
    compare = new CompareImagePanel(column);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gbsamplechar);
    layout->addWidget(sources);
    layout->addWidget(search);
    layout->addWidget(links);
    layout->addWidget(compare, 1);
    return column;
}

void RunPage::connectControls() {
    connect(sources, &FontSourceGroup::sourceChanged, this, &RunPage::cbsysytemClick);
    connect(sources->btnBrowse, &QPushButton::clicked, this, &RunPage::btnBrowseClick);
    connect(sources->btnfilter, &QPushButton::clicked, this, &RunPage::btnfilterClick);
    connect(sources->cbsubfolders, &QCheckBox::toggled, this, [this](bool checked) {
        workspace_.updateStoredSettings(
            [checked](ImageFormSettings& stored) { stored.cbsubfolders = checked; });
        Updateinfo();
    });

    for (QToolButton* toggle : {search->chrbold, search->chritalic, search->cbsymbols})
        connect(toggle, &QToolButton::clicked, this,
                [this] { search->chritalicClick(source() == FontSource::System); });
    connect(search->btnstartstop, &QPushButton::clicked, this, &RunPage::btnstartstopClick);
    connect(search->sepercentage, &QSpinBox::valueChanged, this, &RunPage::sepercentageChange);
    connect(search->sespeed, &QSpinBox::valueChanged, this, &RunPage::sespeedChange);
    // The character to search is the workspace's: the field gives it and shows it.
    connect(search->secodepoint, &QSpinBox::valueChanged, this,
            [this] { workspace_.setSearchCharacter(search->character()); });
    connect(&workspace_, &Workspace::searchCharacterChanged, this, [this](char32_t character) {
        search->showCharacter(character);
        updateRunSettings();
        // The stored values follow the controls, so the window stores what they show; a
        // character not given yet leaves the one stored last.
        if (character != 0)
            workspace_.updateStoredSettings(
                [character](ImageFormSettings& stored) { stored.secodepoint = int(character); });
    });
    search->showCharacter(workspace_.searchCharacter());
    connect(search->cbrefine, &QCheckBox::toggled, this, [this](bool checked) {
        workspace_.updateStoredSettings(
            [checked](ImageFormSettings& stored) { stored.cbrefine = checked; });
        updateRunSettings();
    });
    // Every control a run reads keeps the run's snapshot current.
    for (QSpinBox* field : {search->sespeed, search->sepercentage})
        connect(field, &QSpinBox::valueChanged, this, &RunPage::updateRunSettings);
    for (QToolButton* toggle : {search->chrbold, search->chritalic, search->cbsymbols})
        connect(toggle, &QToolButton::toggled, this, &RunPage::updateRunSettings);
    // A close (or anyone else) ending the run is a stop request to its thread.
    connect(&workspace_, &Workspace::matchRunningChanged, this, [this](bool running) {
        if (!running && run_->running())
            run_->requestStop();
    });

    const auto showRowCount = [this] {
        search->lbcount->setText(QString::number(model_->rowCount()));
    };
    connect(model_, &QAbstractItemModel::rowsInserted, this, showRowCount);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, showRowCount);
    connect(model_, &QAbstractItemModel::modelReset, this, showRowCount);

    MatchListView* list = sampleText->ListView;
    connect(list, &MatchListView::selectedRowChanged, this, &RunPage::ListViewClick);
    connect(list, &QAbstractItemView::clicked, this, &RunPage::ListViewClick);
    connect(list, &QAbstractItemView::doubleClicked, this, &RunPage::ListViewDblClick);
    connect(sampleText->edsample, &QLineEdit::textChanged, this, [this] {
        ListViewClick();
        PaintBox2Paint();
    });
    connect(sampleText->tracksample, &QSlider::valueChanged, this, [this] {
        if (sampleText->ListView->selectedRow())
            ListViewClick();
        PaintBox2Paint();
    });
    connect(sampleText->btnbold, &QToolButton::toggled, this, &RunPage::PaintBox2Paint);
    connect(sampleText->btnitalic, &QToolButton::toggled, this, &RunPage::PaintBox2Paint);

    connect(compare, &CompareImagePanel::textColourPicked, &workspace_,
            &Workspace::setSampleTextColour);
    connect(compare, &CompareImagePanel::backColourPicked, &workspace_,
            &Workspace::setSampleBackColour);
    connect(&workspace_, &Workspace::previewLookChanged, this, &RunPage::PaintBox2Paint);
}

void RunPage::connectWindow() {
    QAction* viewFont = host_.actions().acviewfont;
    viewFont->setText("Font viewer");
    connect(viewFont, &QAction::triggered, this, &RunPage::acviewfontExecute);
    connect(links->viewFontItem, &HoverLabel::clicked, this, &RunPage::acviewfontExecute);
    // What the links and the list's Ctrl+C ask of the preview page, which the frame wires.
    connect(links->lbviewall, &HoverLabel::clicked, this,
            [this] { emit showPreviewRequested(source() == FontSource::System); });
    connect(links->lbsavetofile, &HoverLabel::clicked, this, &RunPage::saveMatchListRequested);
    const auto copySelectedFonts = [this] {
        emit copyFontsRequested(sampleText->ListView->selectedRows());
    };
    connect(sampleText->ListView, &MatchListView::copyRequested, this, copySelectedFonts);
    connect(links->copyFontsItem, &HoverLabel::clicked, this, copySelectedFonts);
    connect(&workspace_, &Workspace::sampleChosen, this, &RunPage::showSample);
    connect(&workspace_, &Workspace::imageLoaded, this, &RunPage::showDefaultImage);
    connect(PickTmr, &QTimer::timeout, compare, &CompareImagePanel::pickColourUnderCursor);
    // The wanted percentage of the settings colours the list as it is drawn.
    connect(&workspace_, &Workspace::settingsChanged, sampleText->ListView->viewport(),
            qOverload<>(&QWidget::update));
    host_.reportActionState([this](ActionInputs& inputs) {
        inputs.matchRowSelected = sampleText->ListView->selectedRow().has_value();
    });
    // The window restores its stored values when it is first shown; the controls follow then.
    connect(&workspace_, &Workspace::storedSettingsRestored, this, &RunPage::restoreStoredSettings);
    // A build or an add in the wizard changes what the "Database" source offers.
    connect(&workspace_, &Workspace::databaseChanged, this, &RunPage::Updateinfo);
}

void RunPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    PickTmr->start();
}

void RunPage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    PickTmr->stop();
}

void RunPage::restoreStoredSettings() {
    // Copied first: setting a control writes its value back into the stored values.
    const ImageFormSettings stored = workspace_.storedSettings();
    workspace_.setSearchCharacter(char32_t(stored.secodepoint));
    search->sespeed->setValue(stored.sespeed);
    search->sepercentage->setValue(stored.sepercentage);
    search->cbrefine->setChecked(stored.cbrefine);
    sources->cbsubfolders->setChecked(stored.cbsubfolders);
    setSearchFolder(QString::fromStdString(stored.dlgsearchfolderDirectory));
    Updateinfo();
}

void RunPage::paintEvent(QPaintEvent* event) {
    gbsamplechar->setTitle(sampleSizeCaption(workspace_.images().sampleBitmap));
    QWidget::paintEvent(event);
}

FontSource RunPage::source() const {
    return sources->source();
}

void RunPage::chooseSource(FontSource source) {
    sources->setSource(source);
}

void RunPage::setSearchFolder(const QString& folder) {
    searchFolder_ = folder;
    workspace_.updateStoredSettings([chosen = folder.toStdString()](ImageFormSettings& stored) {
        stored.dlgsearchfolderDirectory = chosen;
    });
}

void RunPage::showSample() {
    const Bitmap& sample = workspace_.images().sampleBitmap;
    const SampleBox box = sampleBoxSize(workspace_.settings());
    sampleimage->setFixedSize(box.width, box.height);
    sampleimage->setPixmap(QPixmap::fromImage(bitmapPicture(sample)));
    gbsamplechar->setTitle(sampleSizeCaption(sample));
    Updateinfo();
}

void RunPage::showDefaultImage() {
    compare->setPicture(bitmapPicture(workspace_.images().defaultImage));
    compare->PercentItemClick();
}

// ---- the run ----

void RunPage::btnstartstopClick() {
    // A stopped run ends once its workers are done; a new one starts when it has.
    if (!workspace_.matchRunning() && runInProgress()) {
        startAfterUnwind_ = true;
        return;
    }
    // The preview page leads back here before any sample was chosen: there is nothing to match.
    if (!workspace_.matchRunning() && workspace_.images().sampleBitmap.empty()) {
        host_.showBalloonAt(search->btnstartstop, MessageId::InvalidSample, kNoSampleBalloonMs);
        return;
    }
    // A character is never guessed: searched as another one, no font would match.
    if (!workspace_.matchRunning() && workspace_.searchCharacter() == 0) {
        host_.showBalloonAt(search->editchar, MessageId::GiveSearchCharacter, kNoSampleBalloonMs);
        search->editchar->setFocus();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    sampleText->setTitle("Sample");
    host_.showGauge();
    setRunControlsEnabled(false);
    search->lbcount->setText("0");
    host_.hideBalloons();
    if (workspace_.matchRunning()) {
        workspace_.setMatchRunning(false); // the run stops before its next candidate
        endOfRun(clock);
        return;
    }
    search->btnstartstop->setText("Stop");
    model_->clear();
    refinedOrder_ = false;
    workspace_.setMatchRunning(true);
    runClock_ = clock;
    runSelectedSource();
}

MatchingRunSource RunPage::sourceForRun() const {
    return workspace_.searchSource(source(), searchFolder_.toStdString(),
                                   sources->cbsubfolders->isChecked());
}

SearchSettings RunPage::searchSettings() const {
    SearchSettings settings;
    settings.mode = search->sespeed->value();
    settings.threshold = search->sepercentage->value();
    settings.bold = search->chrbold->isChecked();
    settings.italic = search->chritalic->isChecked();
    settings.symbols = search->cbsymbols->isChecked();
    settings.refine = search->cbrefine->isChecked();
    return settings;
}

void RunPage::updateRunSettings() {
    runSettings_.set(searchSettings(), workspace_.searchCharacter());
}

SearchRequest RunPage::searchRequest() const {
    SearchRequest request;
    // Copies of the sample: the image page may choose another one while the search goes on.
    // The refined stage compares the character at its own size when the image page kept it.
    const Bitmap& fitted = workspace_.images().sampleBitmap;
    const Bitmap& whole = workspace_.images().SampleSource;
    request.characters.push_back(
        {fitted, whole.empty() ? fitted : whole, workspace_.searchCharacter()});
    request.source = sourceForRun();
    request.settings = searchSettings();
    request.liveSettings = &runSettings_;
    request.toBlackApplied = workspace_.images().ToBlackApplied;
    request.jobs = allCores();
    return request;
}

// Everything the search reports reaches the page on the interface thread, in the order it was
// sent: rows and notices as they come, then its ranked list, then the end.
void RunPage::connectRun() {
    connect(run_, &BackgroundJob::rangeReported, this,
            [this](qint64 maximum) { host_.setGaugeRange(int(maximum)); });
    connect(run_, &BackgroundJob::positionReported, this,
            [this](qint64 position) { host_.setGaugePosition(int(position)); });
    connect(run_, &BackgroundJob::textReported, this,
            [this](const QString& text) { host_.setGaugeText(text); });
    connect(run_, &BackgroundJob::failed, this,
            [this](const QString& message) { showError(this, message); });
    connect(run_, &BackgroundJob::finished, this, &RunPage::runEnded);
}

bool RunPage::runInProgress() const {
    return run_->running();
}

namespace {

// The search's sink on the search's thread: everything is handed to the page through the job.
class PageSink : public SearchSink {
public:
    PageSink(BackgroundJob& job, std::function<void(const MatchRow&)> rowFound,
             std::function<void(const QString&)> noFontFiles,
             std::function<void()> databaseFilterActive)
        : job_(job), rowFound_(std::move(rowFound)), noFontFiles_(std::move(noFontFiles)),
          databaseFilterActive_(std::move(databaseFilterActive)) {}

    void rowFound(const MatchRow& row) override {
        job_.deliver([show = rowFound_, row] { show(row); });
    }
    void noFontFiles(const std::string& folder) override {
        job_.deliver(
            [show = noFontFiles_, folder = QString::fromStdString(folder)] { show(folder); });
    }
    void databaseFilterActive() override { job_.deliver(databaseFilterActive_); }

private:
    BackgroundJob& job_;
    std::function<void(const MatchRow&)> rowFound_;
    std::function<void(const QString&)> noFontFiles_;
    std::function<void()> databaseFilterActive_;
};

} // namespace

void RunPage::runSelectedSource() {
    updateRunSettings();
    SearchRequest request = searchRequest();
    // The filter window may change the page's filter while the search goes on.
    auto filter = std::make_shared<FontFilter>(workspace_.databaseFilter());
    request.source.filter = filter.get();
    result_.reset();
    PageSink sink(
        *run_, [this](const MatchRow& row) { rowFound(row); },
        [this](const QString& folder) {
            showMessage(this, MessageId::NoFontFilesInFolder, QMessageBox::Ok, {folder});
        },
        [this] {
            host_.showBalloonAt(sources->btnfilter, MessageId::FilterActive, kFilterBalloonMs);
        });
    run_->start([this, request = std::move(request), filter, sink](JobControl& control) mutable {
        SearchResult result = runSearch(request, control, sink);
        run_->deliver(
            [this, result = std::move(result)]() mutable { result_ = std::move(result); });
    });
}

void RunPage::rowFound(const MatchRow& row) {
    // After a stop the list shows what was found by then; rows under a threshold raised
    // while they were being compared are pruned as they arrive.
    if (workspace_.matchRunning() && row.percentage >= listThreshold())
        model_->append(row);
}

int RunPage::listThreshold() const {
    return roughThreshold(searchSettings(), 1);
}

void RunPage::runEnded() {
    const std::optional<SearchResult> result = std::exchange(result_, std::nullopt);
    // A run the user stopped keeps the rows as found; one that ran to its end shows the
    // search's ranked list, held to a threshold raised after the search last read it.
    if (result && !result->outcome.stopped && workspace_.matchRunning()) {
        model_->replaceRows(result->rows);
        refinedOrder_ = result->outcome.refined;
        if (!refinedOrder_)
            model_->pruneBelow(search->sepercentage->value());
    } else if (result) {
        model_->takePathsFrom(result->rows); // the copies of the faces found by then
    }
    endOfRun(runClock_);
    // Said once, so that fonts left out of the search are not left out in silence.
    if (result && result->outcome.unreadableFolders.any())
        host_.showBalloonAt(sources, balloonTitle(MessageId::FoldersUnreadableNamed),
                            QString::fromStdString(result->outcome.unreadableFolders.text()),
                            kUnreadableBalloonMs);
    if (startAfterUnwind_) {
        startAfterUnwind_ = false;
        QTimer::singleShot(0, this, &RunPage::btnstartstopClick);
    }
}
void RunPage::setRunControlsEnabled(bool enabled) {
    sources->setEnabled(enabled);
    host_.setBackEnabled(Page::Run, enabled);
    links->lbviewall->setEnabled(enabled);
    links->lbsavetofile->setEnabled(enabled);
}

void RunPage::endOfRun(const QElapsedTimer& clock) {
    setRunControlsEnabled(true);
    workspace_.setMatchRunning(false);
    search->btnstartstop->setText("Find");
    host_.hideGauge();
    host_.setStatusText(StatusPanel::Progress,
                        QString::fromStdString(formatElapsed(clock.elapsed())));
    search->lbcount->setText(QString::number(model_->rowCount()));
    if (search->cbsymbols->isChecked() && source() != FontSource::System) {
        host_.showBalloonAt(sampleText->ListView, MessageId::SymbolFontsOnly, kSymbolBalloonMs);
        QApplication::beep();
    }
    if (!refinedOrder_)
        model_->sortRows(kBestFirst);
}

// ---- the page's controls ----

void RunPage::sepercentageChange(int threshold) {
    workspace_.updateStoredSettings(
        [threshold](ImageFormSettings& stored) { stored.sepercentage = threshold; });
    model_->pruneBelow(threshold);
}

void RunPage::sespeedChange(int mode) {
    workspace_.updateStoredSettings([mode](ImageFormSettings& stored) { stored.sespeed = mode; });
    if (!isVisible())
        return;
    search->sespeed->setToolTip({}); // the balloons say more from now on
    for (const SpeedModeNote& note : kSpeedModeNotes)
        if (note.mode == mode)
            host_.showBalloonAt(search->sespeed, note.note, kSpeedBalloonMs);
}

void RunPage::cbsysytemClick() {
    // A database with nothing to search, empty or damaged throughout, is offered to be made.
    if (source() == FontSource::Database && databaseRecords(workspace_) == 0) {
        const QString damage = workspace_.databaseDamage();
        const auto answer =
            damage.isEmpty()
                ? showMessage(this, MessageId::DatabaseEmpty, QMessageBox::Yes | QMessageBox::No)
                : showMessage(this, MessageId::CreateDatabaseInsteadOfDamaged,
                              QMessageBox::Yes | QMessageBox::No, {damage});
        if (answer == QMessageBox::Yes)
            host_.openWindow(Window::DatabaseWizard);
    }
    Updateinfo();
    model_->clear();
    if (source() == FontSource::System)
        search->cbsymbols->setChecked(false);
}

void RunPage::Updateinfo() {
    const QString systemFonts = QString::fromStdString(paths::systemFontsFolder().string());
    if (searchFolder_.isEmpty())
        setSearchFolder(systemFonts);
    sources->showFolders(searchFolder_, systemFonts);
    links->xppreview->setEnabled(source() != FontSource::System);
    if (source() == FontSource::Folders) {
        countFolderFonts(sourceForRun());
        return;
    }
    int count = 0;
    try {
        if (source() == FontSource::Database)
            databaseRecords(workspace_); // sees a database rebuilt meanwhile
        count = countSourceFonts(runRegistry_, sourceForRun());
    } catch (const Error&) {
        count = 0; // an unreadable database offers nothing
    }
    sources->lbfonts->setText(QString("Fonts: %1").arg(count));
}

void RunPage::countFolderFonts(const MatchingRunSource& source) {
    if (folderCount_) {
        // Its count is no longer wanted: it ends at its next folder and removes itself.
        folderCount_->requestStop();
        connect(folderCount_, &BackgroundJob::finished, folderCount_, &QObject::deleteLater);
        if (!folderCount_->running())
            folderCount_->deleteLater();
    }
    folderCount_ = new BackgroundJob(this);
    sources->lbfonts->setText(QStringLiteral("Fonts: …"));
    folderCount_->start([this, job = folderCount_, folder = source.folder,
                         tree = source.includeSubfolders](JobControl& control) {
        const int count = GetNumberoffiles(folder, tree, [&control] {
            if (control.stopRequested())
                throw Error(ErrorKind::Aborted, "");
        });
        job->deliver([this, job, count] {
            if (job == folderCount_)
                sources->lbfonts->setText(QString("Fonts: %1").arg(count));
        });
    });
}

void RunPage::btnBrowseClick() {
    const QString folder = QFileDialog::getExistingDirectory(this, "Select folder", searchFolder_);
    if (folder.isEmpty())
        return;
    setSearchFolder(folder);
    Updateinfo();
}

void RunPage::btnfilterClick() {
    host_.openWindow(Window::DatabaseFilter, sources->btnfilter);
}

// ---- the match list and the sample preview ----

void RunPage::ListViewClick() {
    const std::optional<int> selected = sampleText->ListView->selectedRow();
    if (!selected)
        return;
    const MatchRow& row = model_->rows()[std::size_t(*selected)];
    if (source() == FontSource::System) {
        workspace_.setSampleFaceName(QString::fromStdString(row.faceName));
    } else if (previewFont_.load(fontResourceSpec(row.path))) {
        const std::string fileFace =
            GetFontNameFromFile(previewRegistry_, row.path, canvasFaceName_);
        // A named instance of a variable font is a face of the loaded file under its own name;
        // the file's name would draw its default instance.
        const std::optional<FaceFacts> named = previewRegistry_.firstFace(row.faceName);
        const bool instanceRow = row.faceName != fileFace && named && named->isPrivate;
        workspace_.setSampleFaceName(QString::fromStdString(instanceRow ? row.faceName : fileFace));
        sampleText->setTitle("Font: " + QString::fromStdString(row.faceName) + "  Size:" +
                             QString::number(std::abs(sampleText->tracksample->value())));
    }
    PaintBox2Paint();
}

void RunPage::PaintBox2Paint() {
    SampleLook look;
    look.faceName = workspace_.sampleFaceName();
    look.points = sampleText->tracksample->value();
    look.bold = sampleText->btnbold->isChecked();
    look.italic = sampleText->btnitalic->isChecked();
    look.text = workspace_.sampleText();
    look.textColour = workspace_.sampleTextColour();
    look.backColour = workspace_.sampleBackColour();
    sampleText->PaintBox2->setLook(look);
}

void RunPage::ListViewDblClick() {
    acviewfontExecute();
}

void RunPage::acviewfontExecute() {
    const std::optional<int> selected = sampleText->ListView->selectedRow();
    if (!selected)
        return;
    openInFontViewer(QString::fromStdString(model_->rows()[std::size_t(*selected)].path), this);
}

} // namespace glyphscope
