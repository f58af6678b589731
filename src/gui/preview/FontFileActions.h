#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace glyphscope {

class BackgroundJob;
class PageHost;
class Tmanagedlg;
class Workspace;

// The commands on font files: copying the selected preview rows or match rows into a folder
// (with the progress dialog and its "Abort"), and saving the match list as a text file. A copy
// runs beside the window, which stays usable; its questions are asked in the window while the
// copy waits, and one copy runs at a time.
class FontFileActions : public QObject {
    Q_OBJECT
public:
    FontFileActions(Workspace& workspace, PageHost& host, Tmanagedlg& progress, QWidget* window);

    // Where the user's answers come from; the dialogs by default. Empty: cancelled.
    std::function<QString(const QString& title, const QString& start)> chooseFolder;
    std::function<QString(const QString& title, const QString& start)> chooseSaveFile;
    // Shows a saved list to the user.
    std::function<void(const QString& file)> openSavedList;

    // Copy font files (`accopyExecute`) of the selected preview rows. Face names of installed
    // fonts have no file to copy: the user is told so. A file already in the folder is replaced
    // only when the user says so; a file that cannot be copied is named, and the user chooses
    // whether to go on.
    void copyPreviewFonts(const QStringList& rows, bool systemRows);
    // Copy selected font(s) of the match list (`JvXPBar1Items0Click`): files already in the
    // folder are kept and files that cannot be copied are left out.
    void copyMatchFonts(const std::vector<int>& rows);
    // Save filtered fonts (`lbsavetofileClick`).
    void lbsavetofileClick();

signals:
    // A copy has ended and the status bar tells how many fonts it copied.
    void copyFinished();

private:
    void runCopy(const QStringList& sources, bool fromPreview);
    void copyEnded();

    Workspace& workspace_;
    PageHost& host_;
    Tmanagedlg& progress_;
    QWidget* window_;
    BackgroundJob* copying_;
    std::size_t copyItems_ = 0;   // fonts of the copy under way
    std::size_t fontsCopied_ = 0; // of them, copied
};

} // namespace glyphscope
