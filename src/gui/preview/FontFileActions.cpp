/*
 * Runs the font-file commands for the preview and match lists. Both copy commands collect source
 * paths and call runCopy. runCopy asks for a folder, stores it in the settings, plans the copy,
 * shows the progress dialog and starts runFontCopy on the BackgroundJob. The copy's questions come
 * back through WindowCopyQuestions, and the job's finished signal leads to copyEnded, which hides
 * the dialog and reports the count. lbsavetofileClick writes the match rows under a date line and
 * opens the saved file. The folder, save-file and open steps are replaceable std::function
 * members.
 */
#include "gui/preview/FontFileActions.h"

#include "engine/preview/FontCopyJob.h"
#include "engine/preview/PreviewTexts.h"
#include "engine/preview/SavedFontList.h"
#include "gui/preview/ManageDialog.h"
#include "gui/widgets/BackgroundJob.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/workspace/MatchListModel.h"
#include "gui/workspace/PageHost.h"
#include "gui/workspace/Workspace.h"
#include "platform/Error.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

namespace glyphscope {

namespace {

// The copy's questions, asked in message boxes on the interface thread while the copy waits.
class WindowCopyQuestions : public FontCopyQuestions {
public:
    WindowCopyQuestions(BackgroundJob& job, QWidget* window, QString folder)
        : job_(job), window_(window), folder_(std::move(folder)) {}

    // The question names the target file and the chosen folder; No is the default button, so only
    // an explicit Yes replaces the file.
    bool replaceExisting(const FontCopyFile& file) override {
        const QString name = QString::fromStdString(file.target.filename().string());
        return job_.ask([this, name] {
            return showMessage(window_, MessageId::ReplaceFontFile,
                               QMessageBox::Yes | QMessageBox::No, {name, folder_},
                               QMessageBox::No) == QMessageBox::Yes;
        });
    }
    // Names the source file, the folder and the error text; any answer but Ok returns false.
    bool goOnAfterFailure(const FontCopyFile& file, const std::string& error) override {
        const QString name = QString::fromStdString(file.source.filename().string());
        const QString reason = QString::fromStdString(error);
        return job_.ask([this, name, reason] {
            return showMessage(window_, MessageId::FontFileNotCopied,
                               QMessageBox::Ok | QMessageBox::Cancel,
                               {name, folder_, reason}) == QMessageBox::Ok;
        });
    }

private:
    BackgroundJob& job_;
    QWidget* window_;
    QString folder_;
};

} // namespace

// Parented to the window, so Qt deletes it with the window; the job in turn is parented to this
// object.
FontFileActions::FontFileActions(Workspace& workspace, PageHost& host, Tmanagedlg& progress,
                                 QWidget* window)
    : QObject(window), workspace_(workspace), host_(host), progress_(progress), window_(window),
      copying_(new BackgroundJob(this)) {
    // Each report sets the bar to the index of the item reached.
    connect(copying_, &BackgroundJob::positionReported, progress_.progres,
            [this](qint64 index) { progress_.progres->setValue(int(index)); });
    // Abort only requests a stop through the job.
    connect(progress_.btnabort, &QPushButton::clicked, copying_, &BackgroundJob::requestStop);
    connect(copying_, &BackgroundJob::failed, this,
            [this](const QString& message) { showError(window_, message); });
    connect(copying_, &BackgroundJob::finished, this, &FontFileActions::copyEnded);
    // An empty string from the dialog means the user cancelled.
    chooseFolder = [this](const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(window_, title, start);
    };
    chooseSaveFile = [this](const QString& title, const QString& start) {
        QFileDialog dialog(window_, title, start, "Text file(*.txt)");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The .txt suffix is added when the user types a name without one; a cancelled dialog
        // gives an empty string.
        dialog.setDefaultSuffix("txt");
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    openSavedList = [](const QString& file) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    };
}

// Installed faces have no file to copy, so a selection of system fonts is refused with a message
// before any folder is asked for.
void FontFileActions::copyPreviewFonts(const QStringList& rows, bool systemRows) {
    if (rows.isEmpty())
        return;
    if (systemRows) {
        showMessage(window_, MessageId::SystemFontsNotCopied);
        return;
    }
    runCopy(rows, true);
}

void FontFileActions::copyMatchFonts(const std::vector<int>& rows) {
    const std::vector<MatchRow>& matches = workspace_.matchList().rows();
    QStringList sources;
    // Row numbers outside the match list are skipped; if none is left, nothing is copied.
    for (const int row : rows)
        if (row >= 0 && std::size_t(row) < matches.size())
            sources.append(QString::fromStdString(matches[std::size_t(row)].path));
    if (!sources.isEmpty())
        runCopy(sources, false);
}

void FontFileActions::runCopy(const QStringList& sources, bool fromPreview) {
    // A request made while a copy runs is dropped without a message: one copy at a time.
    if (copying_->running())
        return;
    // The dialog opens in the last folder used, and the new choice is stored before the copy
    // starts.
    const QString folder =
        chooseFolder("Select folder to copy selected fonts",
                     QString::fromStdString(workspace_.storedSettings().dlgbrowsecopyDirectory));
    if (folder.isEmpty())
        return;
    workspace_.updateStoredSettings([chosen = folder.toStdString()](ImageFormSettings& stored) {
        stored.dlgbrowsecopyDirectory = chosen;
    });

    std::vector<std::string> paths;
    for (const QString& source : sources)
        paths.push_back(source.toStdString());
    // The plan is made before the dialog opens, because its size sets the bar's range and the
    // reported total.
    std::vector<FontCopyItem> items = planFontCopy(paths, folder.toStdString());

    // Restored in copyEnded.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The preview's bar ends at the last item's position, the match list's one further.
    progress_.startCopy(QString::fromStdString(copyProgressCaption(items.size())),
                        int(items.size()) - (fromPreview ? 1 : 0));
    copyItems_ = items.size();
    // Reset for each copy, so a copy that never reaches the deliver step reports 0 copied.
    fontsCopied_ = 0;
    // From the preview, the user is asked about existing and failing files; from the match list,
    // existing files are kept and failures skipped without asking.
    const ExistingTargets existing = fromPreview ? ExistingTargets::Ask : ExistingTargets::Keep;
    const CopyFailures failures = fromPreview ? CopyFailures::Ask : CopyFailures::Skip;
    // The items are moved into the task, and the folder and window are copied into it, so the task
    // reads none of runCopy's locals after start returns.
    copying_->start([this, job = copying_, window = window_, folder, items = std::move(items),
                     existing, failures](JobControl& control) {
        WindowCopyQuestions questions(*job, window, folder);
        const FontCopyReport report = runFontCopy(items, existing, failures, questions, control);
        // The count reaches fontsCopied_ through job->deliver rather than being assigned in the
        // task; copyEnded reads it.
        job->deliver([this, copied = report.fontsCopied] { fontsCopied_ = copied; });
    });
}

// Ends what runCopy began: the cursor is restored, the dialog is hidden and the status bar shows
// copied out of planned, e.g. 3 of 5 when two files were skipped.
void FontFileActions::copyEnded() {
    QApplication::restoreOverrideCursor();
    progress_.finishCopy();
    host_.setStatusText(StatusPanel::Progress,
                        messageString(MessageId::FontsCopied, {QString::number(fontsCopied_),
                                                               QString::number(copyItems_)}));
    emit copyFinished();
}

void FontFileActions::lbsavetofileClick() {
    const std::vector<MatchRow>& matches = workspace_.matchList().rows();
    // An empty list is refused before any file name is asked for.
    if (matches.empty()) {
        showMessage(window_, MessageId::ListEmpty, QMessageBox::Cancel);
        return;
    }
    const QString file = chooseSaveFile("Save filtered fonts list", QString());
    if (file.isEmpty())
        return;
    std::vector<SavedFontRow> rows;
    const MatchListModel& list = workspace_.matchList();
    // One saved row per match, in list order, with the percentage and refined scores as the list
    // shows them.
    for (std::size_t i = 0; i < matches.size(); ++i)
        rows.push_back({matches[i].faceName, list.percentageText(int(i)), matches[i].path,
                        list.refinedText(int(i)), matches[i].otherPaths});
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    // The heading line is the current date in the default locale's short form and the time in its
    // long form.
    const QString dateLine = locale.toString(now.date(), QLocale::ShortFormat) + " " +
                             locale.toString(now.time(), QLocale::LongFormat);
    try {
        saveFontList(file.toStdString(), dateLine.toStdString(), rows);
    } catch (const Error& error) {
        showError(window_, error);
        return;
    }
    openSavedList(file);
}

} // namespace glyphscope
