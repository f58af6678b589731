#include "gui/preview/FontFileActions.h"

#include "engine/preview/FontCopyJob.h"
#include "engine/preview/PreviewTexts.h"
#include "engine/preview/SavedFontList.h"
#include "gui/preview/ManageDialog.h"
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
#include <QUrl>

namespace glyphscope {

namespace {

// The window's side of a copy: asks in message boxes, moves the progress bar and lets the
// window handle its events between files, so that "Abort" is seen.
class WindowCopyListener : public FontCopyListener {
public:
    WindowCopyListener(QWidget* window, Tmanagedlg& progress, QString folder)
        : window_(window), progress_(progress), folder_(std::move(folder)) {}

    bool replaceExisting(const FontCopyFile& file) override {
        const QString name = QString::fromStdString(file.target.filename().string());
        return showMessage(window_, MessageId::ReplaceFontFile, QMessageBox::Yes | QMessageBox::No,
                           {name, folder_}, QMessageBox::No) == QMessageBox::Yes;
    }
    bool goOnAfterFailure(const FontCopyFile& file, const std::string& error) override {
        const QString name = QString::fromStdString(file.source.filename().string());
        return showMessage(window_, MessageId::FontFileNotCopied,
                           QMessageBox::Ok | QMessageBox::Cancel,
                           {name, folder_, QString::fromStdString(error)}) == QMessageBox::Ok;
    }
    bool itemDone(std::size_t index) override {
        progress_.progres->setValue(int(index));
        QCoreApplication::processEvents();
        return !progress_.aborted();
    }

private:
    QWidget* window_;
    Tmanagedlg& progress_;
    QString folder_;
};

} // namespace

FontFileActions::FontFileActions(Workspace& workspace, PageHost& host, Tmanagedlg& progress,
                                 QWidget* window)
    : QObject(window), workspace_(workspace), host_(host), progress_(progress), window_(window) {
    chooseFolder = [this](const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(window_, title, start);
    };
    chooseSaveFile = [this](const QString& title, const QString& start) {
        QFileDialog dialog(window_, title, start, "Text file(*.txt)");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("txt");
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    openSavedList = [](const QString& file) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    };
}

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
    for (const int row : rows)
        if (row >= 0 && std::size_t(row) < matches.size())
            sources.append(QString::fromStdString(matches[std::size_t(row)].path));
    if (!sources.isEmpty())
        runCopy(sources, false);
}

void FontFileActions::runCopy(const QStringList& sources, bool fromPreview) {
    std::string& lastFolder = workspace_.storedSettings().dlgbrowsecopyDirectory;
    const QString folder =
        chooseFolder("Select folder to copy selected fonts", QString::fromStdString(lastFolder));
    if (folder.isEmpty())
        return;
    lastFolder = folder.toStdString();

    std::vector<std::string> paths;
    for (const QString& source : sources)
        paths.push_back(source.toStdString());
    const std::vector<FontCopyItem> items = planFontCopy(paths, folder.toStdString());

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The preview's bar ends at the last item's position, the match list's one further.
    progress_.startCopy(QString::fromStdString(copyProgressCaption(items.size())),
                        int(items.size()) - (fromPreview ? 1 : 0));
    WindowCopyListener listener(window_, progress_, folder);
    const FontCopyReport report =
        fromPreview ? runFontCopy(items, ExistingTargets::Ask, CopyFailures::Ask, listener)
                    : runFontCopy(items, ExistingTargets::Keep, CopyFailures::Skip, listener);
    QApplication::restoreOverrideCursor();
    progress_.finishCopy();
    host_.setStatusText(StatusPanel::Progress,
                        messageString(MessageId::FontsCopied, {QString::number(report.fontsCopied),
                                                               QString::number(items.size())}));
}

void FontFileActions::lbsavetofileClick() {
    const std::vector<MatchRow>& matches = workspace_.matchList().rows();
    if (matches.empty()) {
        showMessage(window_, MessageId::ListEmpty, QMessageBox::Cancel);
        return;
    }
    const QString file = chooseSaveFile("Save filtered fonts list", QString());
    if (file.isEmpty())
        return;
    std::vector<SavedFontRow> rows;
    for (const MatchRow& match : matches)
        rows.push_back({match.faceName, match.percentageText, match.path});
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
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
