/*
 * Tries each listed font viewer in turn: it is looked up on PATH and started detached, and the
 * first one that starts ends the search. Otherwise xdg-open runs as a child of window, and its
 * signals decide whether to show the failure message. Every failed attempt adds a line to tried,
 * and the message lists all of them.
 */
#include "gui/widgets/FontViewer.h"

#include "gui/widgets/MessageBoxes.h"

#include <QProcess>
#include <QStandardPaths>

namespace glyphscope {

namespace {

constexpr const char* kFontViewers[] = {"gnome-font-viewer", "font-manager"};
constexpr const char* kDesktopOpener = "xdg-open";

void tellNothingShowedIt(QWidget* window, const QString& path, const QStringList& tried) {
    showMessage(window, MessageId::NoFontViewerCouldShow, QMessageBox::Ok,
                {path, tried.join('\n')});
}

} // namespace

void openInFontViewer(const QString& path, QWidget* window) {
    QStringList tried;
    for (const char* viewer : kFontViewers) {
        const QString program = QStandardPaths::findExecutable(viewer);
        if (program.isEmpty()) {
            tried.append(messageString(MessageId::ProgramNotInstalled, {viewer}));
            continue;
        }
        // A detached start only tells whether the program launched, not whether it could open the
        // file.
        if (QProcess::startDetached(program, {path}))
            return;
        tried.append(messageString(MessageId::ProgramNotStarted, {viewer}));
    }
    const QString opener = QStandardPaths::findExecutable(kDesktopOpener);
    if (opener.isEmpty()) {
        tried.append(messageString(MessageId::ProgramNotInstalled, {kDesktopOpener}));
        tellNothingShowedIt(window, path, tried);
        return;
    }
    // xdg-open tells by its exit code whether a program took the file; what it says on its way
    // goes to the program's own output, as before.
    auto* process = new QProcess(window);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(
        process, &QProcess::finished, window, [=](int code, QProcess::ExitStatus status) {
            process->deleteLater();
            if (status == QProcess::NormalExit && code == 0)
                return;
            tellNothingShowedIt(
                window, path,
                tried + QStringList{messageString(MessageId::DesktopOpenerFailed,
                                                  {kDesktopOpener, QString::number(code)})});
        });
    QObject::connect(process, &QProcess::errorOccurred, window, [=](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // the others end in finished
        process->deleteLater();
        tellNothingShowedIt(
            window, path,
            tried + QStringList{messageString(MessageId::ProgramNotStarted, {kDesktopOpener})});
    });
    process->start(opener, {path});
}

} // namespace glyphscope
