#pragma once

#include <QString>

namespace glyphscope {

// Shows a font file in the desktop's font viewer: gnome-font-viewer or font-manager when one
// is on PATH, else whatever the desktop opens font files with. False when nothing could be
// started.
bool openInFontViewer(const QString& path);

} // namespace glyphscope
