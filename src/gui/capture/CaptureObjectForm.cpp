/*
 * Sets the pointing-hand cursor for the object overlay and restores the default cursor on
 * destruction. It accepts on any button's release without reading the position.
 */
#include "gui/capture/CaptureObjectForm.h"

#include "gui/capture/CaptureCursors.h"

namespace glyphscope::capture {

TCaptureObjectForm::TCaptureObjectForm(int M, const Rect& monitor, const Bitmap& frozen)
    : CaptureOverlay(monitor, frozen), M(M) {
    setCursor(pointingHandCursor());
}

TCaptureObjectForm::~TCaptureObjectForm() {
    unsetCursor();
}

void TCaptureObjectForm::mouseReleaseEvent(QMouseEvent*) {
    closeWithOk();
}

} // namespace glyphscope::capture
