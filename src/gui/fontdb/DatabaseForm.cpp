/*
 * Dialog that rebuilds the workspace's font database from the checked drives, or adds a folder's
 * new fonts, with either running on a BackgroundJob. The relay carries settings and progress texts
 * between the work and the labels. The job's own signals carry the glyph-index progress, failures
 * and the end, and workEnded dispatches on work_ to buildEnded or addEnded. setWorking disables
 * the controls while the job runs, and closeEvent and reject refuse to close the window until it
 * stops. The checkable Stop button's toggles request or withdraw a stop, and the job's confirmer
 * unchecks it when the user chooses to go on.
 */
#include "gui/fontdb/DatabaseForm.h"

#include "engine/fontdb/AddFonts.h"
#include "engine/fontdb/DatabaseBuilder.h"
#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontdb/DatabaseRecords.h"
#include "engine/glyphindex/GlyphIndex.h"
#include "engine/matching/MatchingRun.h"
#include "gui/fontdb/DatabaseBuildRelay.h"
#include "gui/widgets/BackgroundJob.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/workspace/PageHost.h"
#include "gui/workspace/Workspace.h"
#include "platform/Error.h"
#include "platform/FontRegistry.h"
#include "platform/Paths.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace glyphscope {

namespace {

// Pixel width that the path label's text is elided to.
constexpr int kPathLabelWidth = 270;
// The Finish button's width at first; it narrows once a build has ended and its caption changes.
constexpr int kFinishWidth = 160;
constexpr int kFinishWidthAfterBuild = 140;
// How long the Add Fonts hint balloon stays, in milliseconds.
constexpr int kAddBalloonMs = 30000;
// Section and key in the settings file under which the last add folder is stored.
constexpr std::string_view kSettingsSection = "Database";
constexpr std::string_view kFolderKey = "dlgsearchfolder_Directory";

// Loads a fresh store on each call. An Error while loading gives an empty string, and so does a
// missing key, through the empty default.
QString rememberedAddFolder() {
    SettingsStore store(paths::settingsFile());
    try {
        store.load();
    } catch (const Error&) {
        return {}; // an unreadable settings file leaves the dialog at its default
    }
    return QString::fromStdString(store.readString(kSettingsSection, kFolderKey, {}));
}

// Load, write and save share one try, so an Error at any step is shown and the folder is simply
// not remembered.
void rememberAddFolder(const QString& folder, QWidget* parent) {
    try {
        SettingsStore store(paths::settingsFile());
        store.load();
        store.writeString(kSettingsSection, kFolderKey, folder.toStdString());
        store.save();
    } catch (const Error& error) {
        showError(parent, error);
    }
}

// Maps the workspace's settings checkboxes into the build settings by aggregate order.
DatabaseBuildSettings buildSettings(const GSSettingsValues& values) {
    return {values.cbotf, values.cbps, values.cbttc, values.cbfon, values.cberror};
}

// Message box captioned with the application's name.
QMessageBox::StandardButton information(QWidget* parent, const QString& text) {
    return QMessageBox::information(parent, QCoreApplication::applicationName(), text);
}

} // namespace

// job_ is constructed before relay_, matching the member order, because relay_ is built from *job_
// and becomes its child.
TDatabaseform::TDatabaseform(Workspace& workspace, PageHost& host, QWidget* parent)
    : QDialog(parent), workspace_(workspace), host_(host), job_(new BackgroundJob(this)),
      relay_(new DatabaseBuildRelay(*job_)) {
    setObjectName("Databaseform");
    setWindowTitle("Create or refresh database");
    setFixedSize(412, 318);
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();

    // Settings are pushed now and again on every change, so a build started later reads the
    // current options through the relay.
    relay_->setSettings(buildSettings(workspace_.settings()));
    connect(&workspace_, &Workspace::settingsChanged, this,
            [this] { relay_->setSettings(buildSettings(workspace_.settings())); });
    // The build asks one question only: whether to go on after the stop switch was pressed.
    job_->setConfirmer([this](const QString&) {
        const bool goOn = showMessage(this, MessageId::DatabaseIncomplete,
                                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        if (goOn)
            btnstop->setChecked(false); // takes the stop back: the build goes on
        return goOn;
    });
    connect(relay_, &DatabaseBuildRelay::progress, this,
            [this](ProgressLabel label, const QString& text) { showProgress(int(label), text); });
    // Only the latest add result is kept; addEnded shows it once the work has ended.
    connect(relay_, &DatabaseBuildRelay::addResult, this,
            [this](const QString& message) { addResult_ = message; });
    // After the build the glyph index of the new fonts is read; its progress takes the labels of
    // the file and the count, which the build's end clears.
    connect(job_, &BackgroundJob::textReported, this,
            [this](const QString& text) { lbFilename->setText(text); });
    // The range is stored so that each later position is shown against it; position 12 with a
    // range of 340 fills IndexedFontsCount with "12" and "340".
    connect(job_, &BackgroundJob::rangeReported, this,
            [this](qint64 maximum) { indexTotal_ = maximum; });
    connect(job_, &BackgroundJob::positionReported, this, [this](qint64 position) {
        lbRecCount->setText(
            messageString(MessageId::IndexedFontsCount,
                          {QString::number(position), QString::number(indexTotal_)}));
    });
    // The failure text is held until finished, where buildEnded or addEnded shows it.
    connect(job_, &BackgroundJob::failed, this,
            [this](const QString& message) { failure_ = message; });
    connect(job_, &BackgroundJob::finished, this, &TDatabaseform::workEnded);
    // Unchecking takes a stop request back, which is also how the confirmer lets a build go on
    // after Yes.
    connect(btnstop, &QPushButton::toggled, this, [this](bool on) {
        if (on)
            job_->requestStop();
        else
            job_->withdrawStop();
    });
    connect(Listbox, &QListWidget::itemChanged, this, &TDatabaseform::ListboxClickCheck);
    connect(btnfinish, &QPushButton::clicked, this, &TDatabaseform::WizardFinishButtonClick);
    connect(btnaddfonts, &QPushButton::clicked, this, &TDatabaseform::btnaddfontsClick);
    connect(btnclose, &QPushButton::clicked, this, &QDialog::reject);

    // Finish and Add Fonts need an open database; without one, only Close and the drive list are
    // usable.
    FillDriveList(localDrives());
    const bool open = workspace_.database() != nullptr;
    btnfinish->setEnabled(open);
    btnaddfonts->setEnabled(open);
}

TDatabaseform::~TDatabaseform() = default;

// Builds the widgets and layouts. Stop starts hidden and is shown only during a build, and the
// event filter on Add Fonts drives its hint balloon.
void TDatabaseform::createControls() {
    Label1 = new QLabel("Font Database", this);
    Label1->setObjectName("Label1");
    QFont title = Label1->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    Label1->setFont(title);
    linfo = new QLabel("Happy font hunting!", this);
    linfo->setObjectName("linfo");

    GBDrives = new QGroupBox("Drives..", this);

    GBDrives->setObjectName("GBDrives");
    Listbox = new QListWidget(GBDrives);
    Listbox->setObjectName("Listbox");
    auto* drivesLayout = new QVBoxLayout(GBDrives);
    drivesLayout->addWidget(Listbox);

    lbScanningDrive = new QLabel("Scanning drive:", this);

    lbScanningDrive->setObjectName("lbScanningDrive");
    lbFilename = new QLabel("File name:", this);
    lbFilename->setObjectName("lbFilename");
    lbRecCount = new QLabel("Records count:", this);
    lbRecCount->setObjectName("lbRecCount");
    lbPath = new QLabel(this);
    lbPath->setObjectName("lbPath");
    lbPath->setAlignment(Qt::AlignCenter);

    btnaddfonts = new QPushButton("Add Fonts ", this);
    btnaddfonts->setObjectName("btnaddfonts");
    btnaddfonts->installEventFilter(this);
    btnstop = new QPushButton("Stop", this);
    btnstop->setObjectName("btnstop");
    btnstop->setCheckable(true);
    btnstop->setToolTip("Stop searching..");
    btnstop->hide();

    btnclose = new QPushButton("Close", this);

    btnclose->setObjectName("btnclose");
    btnfinish = new QPushButton(kFinishCaption, this);
    btnfinish->setObjectName("btnfinish");
    btnfinish->setFixedWidth(kFinishWidth);

    auto* progress = new QVBoxLayout;
    progress->addWidget(Label1);
    progress->addWidget(linfo);
    progress->addSpacing(8);
    progress->addWidget(lbScanningDrive);
    progress->addWidget(lbFilename);
    progress->addWidget(lbRecCount);
    progress->addStretch();
    auto* side = new QHBoxLayout;
    side->addWidget(btnaddfonts);
    side->addWidget(btnstop);
    progress->addLayout(side);

    auto* middle = new QHBoxLayout;
    middle->addWidget(GBDrives, 1);
    middle->addLayout(progress, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnclose);
    buttons->addWidget(btnfinish);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addWidget(lbPath);
    layout->addLayout(buttons);
}

// The signal blocker keeps the initial check states from reaching ListboxClickCheck. Rows are
// added in drives_ order, and the row index relies on that.
void TDatabaseform::FillDriveList(const std::vector<Drive>& drives) {
    const QSignalBlocker quiet(Listbox);
    drives_ = drives;
    Listbox->clear();
    for (const Drive& drive : drives_) {
        auto* item = new QListWidgetItem(QString::fromStdString(drive.text), Listbox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(drive.checked ? Qt::Checked : Qt::Unchecked);
    }
}

// Only a newly checked row that matches an entry of drives_ is tested; unchecking needs nothing.
void TDatabaseform::ListboxClickCheck(QListWidgetItem* item) {
    const int row = Listbox->row(item);
    if (row < 0 || std::size_t(row) >= drives_.size() || item->checkState() != Qt::Checked)
        return;
    // A drive with a disk keeps its check. Otherwise the check is undone and the user is asked to
    // insert a disk until they cancel or a disk appears.
    if (DiskInDrive(drives_[std::size_t(row)].mountPoint))
        return;
    {
        // Blocked so that undoing the check does not re-enter this slot.
        const QSignalBlocker quiet(Listbox);
        item->setCheckState(Qt::Unchecked);
    }
    // A drive that becomes ready stays unchecked until the user checks it again.
    while (showMessage(this, MessageId::InsertDisc, QMessageBox::Ok | QMessageBox::Cancel) ==
               QMessageBox::Ok &&
           !DiskInDrive(drives_[std::size_t(row)].mountPoint)) {
    }
}

// Does nothing while a job runs, then asks for confirmation, and needs an open database.
void TDatabaseform::WizardFinishButtonClick() {
    if (job_->running())
        return;
    if (!confirm(this, MessageId::RebuildDatabase))
        return;
    const DatabaseFile* database = workspace_.database();
    if (!database)
        return;
    // A checked drive that is no longer there is passed over, as a scan would pass it over.
    std::vector<std::filesystem::path> roots;
    // FillDriveList fills rows and drives_ together, so row i is drives_[i]; at() throws if the
    // two ever differ.
    for (int i = 0; i < Listbox->count(); ++i) {
        const std::filesystem::path& root = drives_.at(std::size_t(i)).mountPoint;
        std::error_code error;
        // is_directory with an error_code gives false for a vanished mount point instead of
        // throwing.
        if (Listbox->item(i)->checkState() == Qt::Checked &&
            std::filesystem::is_directory(root, error))
            roots.push_back(root);
    }

    // The controls are disabled before the start, so a second build or add cannot begin.
    setWorking(true);
    btnstop->show();
    work_ = Work::Build;
    // buildCompleted_ is set only by the delivery that follows rebuildDatabase. It stays false
    // unless that call returns normally.
    buildCompleted_ = false;
    failure_.clear();
    // Built beside the open database and renamed over it only when the build ends normally: a
    // stop or a failed write keeps the old database whole.
    // The switch is the stop request, also when it is on from the start.
    job_->start(
        [this, job = job_, view = relay_, databasePath = database->path(),
         marker = paths::interruptedBuildMarker(), roots, jobs = allCores()](JobControl& control) {
            FontRegistry registry; // FreeType objects belong to the thread that uses them
            // The database path, marker path, roots and core count are captured by value when the
            // work starts, so the window's members are not read for them during the work.
            rebuildDatabase(databasePath, registry, control, *view, marker, roots, jobs);
            // That the build ran to its end is told before finished: a stop asked for after the
            // last entry does not undo a complete build.
            job->deliver([this] { buildCompleted_ = true; });
            // The glyph index of the new database, so that the first search over it is quick. A
            // stop keeps what was read, and an index that cannot be written is only a slower
            // first search, which reads the rest.
            refreshDatabaseIndex(databasePath, jobs, control);
        },
        btnstop->isChecked());
}

// Runs on finished. work_ tells which kind of work it was, and workFinished follows in either
// case.
void TDatabaseform::workEnded() {
    if (work_ == Work::Build)
        buildEnded();
    else
        addEnded();
    emit workFinished();
}

// followReplacedDatabase is called only when no failure was reported; the labels are reset on both
// paths.
void TDatabaseform::buildEnded() {
    if (!failure_.isEmpty()) {
        endOfBuild();
        showError(this, failure_);
        return;
    }
    workspace_.followReplacedDatabase();
    endOfBuild();
    if (buildCompleted_) { // a stopped build ends without a word
        QApplication::beep();
        showMessage(this, MessageId::DatabaseCreated);
    }
}

// If Stop was checked, unchecking it emits toggled and so calls withdrawStop, leaving no stop
// request for the next job.
void TDatabaseform::endOfBuild() {
    setWorking(false);
    btnfinish->setFixedWidth(kFinishWidthAfterBuild);
    btnfinish->setText("Create new Database!");
    lbPath->clear();
    lbRecCount->clear();
    lbFilename->clear();
    btnstop->hide();
    btnstop->setChecked(false);
}

// Hides the hover balloon before the folder dialog opens. A cancelled dialog or an empty selection
// adds nothing and remembers nothing.
void TDatabaseform::btnaddfontsClick() {
    host_.hideBalloons();
    QFileDialog dialog(this, "Select folder and add only new fonts in database",
                       rememberedAddFolder());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString folder = dialog.selectedFiles().front();
    // The folder is remembered before the add starts, even if the add fails later.
    rememberAddFolder(folder, this);
    addFonts(folder);
}

void TDatabaseform::addFonts(const QString& folder) {
    // The database is borrowed first; a null database or a running job returns without starting
    // anything.
    DatabaseFile* database = workspace_.lendDatabaseForWriting();
    if (!database || job_->running())
        return;
    lbRecCount->setText("Processing..");
    setWorking(true);
    work_ = Work::Add;
    addResult_.clear();
    failure_.clear();
    // The lambda holds the raw database pointer, so the database must outlive the job; addEnded
    // calls databaseWritten once the job has ended.
    job_->start([view = relay_, database, path = folder.toStdString()](JobControl& control) {
        FontRegistry registry;
        try {
            AddFontscompdatabase(*database, registry, path, control, *view);
        } catch (const DamagedDatabaseError& refusal) {
            // A damaged-database refusal leaves the work as an Error of the same kind, with the
            // rebuild hint appended to its text.
            throw Error(refusal.kind(),
                        std::string(refusal.what()) + " " +
                            std::string(messageText(MessageId::RebuildDatabaseWithMenu)));
        }
    });
}

// databaseWritten is called first, whether the add succeeded or not.
void TDatabaseform::addEnded() {
    workspace_.databaseWritten();
    setWorking(false);
    // The result is told however the add ended; an error follows it.
    if (!addResult_.isEmpty())
        information(this, addResult_);
    if (!failure_.isEmpty())
        showError(this, failure_);
    showRecordCount();
}

// A record count that cannot be read is reported and shown as 0.
void TDatabaseform::showRecordCount() {
    int count = 0;
    try {
        count = workspace_.database()->recordCount();
    } catch (const Error& error) {
        showError(this, error);
    }
    lbRecCount->setText(QString("Records count: %1").arg(count));
}

// The int from the relay is cast back to ProgressLabel. The Path text is elided in the middle to
// kPathLabelWidth pixels, so both ends of a long path stay visible.
void TDatabaseform::showProgress(int label, const QString& text) {
    switch (ProgressLabel(label)) {
    case ProgressLabel::ScanningDrive:
        lbScanningDrive->setText(text);
        break;
    case ProgressLabel::RecordsCount:
        lbRecCount->setText(text);
        break;
    case ProgressLabel::FileName:
        lbFilename->setText(text);
        break;
    case ProgressLabel::Path:
        lbPath->setText(lbPath->fontMetrics().elidedText(text, Qt::ElideMiddle, kPathLabelWidth));
        break;
    }
}

// Stop is left alone, so it stays usable while the other controls are disabled.
void TDatabaseform::setWorking(bool working) {
    btnaddfonts->setEnabled(!working);
    Listbox->setEnabled(!working);
    btnclose->setEnabled(!working);
    btnfinish->setEnabled(!working);
}

void TDatabaseform::closeEvent(QCloseEvent* event) {
    // The database is being written: the window stays until the work ends.
    if (job_->running()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// The Close button and Escape both reach reject, which is ignored while the job runs.
void TDatabaseform::reject() {
    if (!job_->running())
        QDialog::reject();
}

// Enter on Add Fonts shows its hint for kAddBalloonMs, and Leave hides it. Every event still goes
// on to QDialog's filter.
bool TDatabaseform::eventFilter(QObject* watched, QEvent* event) {
    if (watched == btnaddfonts && event->type() == QEvent::Enter)
        host_.showBalloonAt(btnaddfonts, MessageId::AddFontsHint, kAddBalloonMs);
    else if (watched == btnaddfonts && event->type() == QEvent::Leave)
        host_.hideBalloons();
    return QDialog::eventFilter(watched, event);
}

} // namespace glyphscope
