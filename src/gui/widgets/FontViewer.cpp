#include "gui/widgets/FontViewer.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace glyphscope {

bool openInFontViewer(const QString& path) {
    for (const char* viewer : {"gnome-font-viewer", "font-manager"}) {
        const QString program = QStandardPaths::findExecutable(viewer);
        if (!program.isEmpty())
            return QProcess::startDetached(program, {path});
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace glyphscope
