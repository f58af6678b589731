#pragma once

#include <QCursor>

namespace glyphscope::capture {

// The two cursors of the overlays, drawn by the program: a white pointing hand with a black
// outline whose fingertip (0, 15) is the hotspot, for picking a window, and a black arrow with
// a white outline whose tip (6, 0) is the hotspot, for drawing an outline. Both 32 x 32.
QCursor pointingHandCursor();
QCursor arrowCursor();

} // namespace glyphscope::capture
