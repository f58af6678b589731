#pragma once

#include "gui/capture/MarchingFrameOverlay.h"

namespace glyphscope::capture {

// The rectangle overlay: the user drags a rectangle over the still picture of monitor M; any
// button press starts the selection afresh at the mouse, the left button's release takes it.
// RectBitmap holds the dragged part of the picture (empty after a click without a drag).
class TCaptureRectForm : public MarchingFrameOverlay {
    Q_OBJECT
public:
    TCaptureRectForm(int M, const Rect& monitor, const Bitmap& frozen);

    Bitmap RectBitmap{0, 0, Bitmap::Format::Bgr32};
    const int M;

    // A screen position in the coordinates of the picture taken.
    int ScreenToBitmapX(int SX) const { return SX - area().left - fRect.left; }
    int ScreenToBitmapY(int SY) const { return SY - area().top - fRect.top; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace glyphscope::capture
