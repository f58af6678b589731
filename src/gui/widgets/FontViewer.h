#pragma once

#include <QString>

class QWidget;

namespace glyphscope {

// Shows a font file in a font viewer: gnome-font-viewer or font-manager, the first on PATH,
// else whatever the desktop opens font files with (xdg-open). When none could show it (none is
// on PATH, or xdg-open ends in failure, as it does when no program is set up for font files or
// the one set up is missing), a message over window names each program tried and what became of
// it, and says that a font viewer such as gnome-font-viewer can be installed. xdg-open may wait
// for the program it starts, so its verdict comes when it ends, after this has returned.
void openInFontViewer(const QString& path, QWidget* window);

} // namespace glyphscope
