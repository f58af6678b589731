#pragma once

#include "gui/capture/MarchingFrameOverlay.h"

namespace glyphscope::capture {

// An overlay with a frame of fixed size whose top-left corner follows the mouse; releasing
// the left button takes the framed part of the picture (RectBitmap), parts beyond the
// screen's edge white, so the picture always has the frame's size.
class FixedFrameOverlay : public MarchingFrameOverlay {
    Q_OBJECT
public:
    Bitmap RectBitmap{0, 0, Bitmap::Format::Bgr32};

protected:
    FixedFrameOverlay(const Rect& monitor, const Bitmap& frozen, int width, int height);
    void setFrameSize(int width, int height);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void frameAt(Point topLeft);
    int width_;
    int height_;
};

// The icon overlay: a 32 x 32 square over the primary monitor.
class TCaptureIconForm : public FixedFrameOverlay {
    Q_OBJECT
public:
    TCaptureIconForm(const Rect& monitor, const Bitmap& frozen);
};

// The fixed-size overlay over monitor M; its frame gets its size after creation and shows
// from the first mouse movement.
class TCaptureSpecificRectForm : public FixedFrameOverlay {
    Q_OBJECT
public:
    TCaptureSpecificRectForm(int M, const Rect& monitor, const Bitmap& frozen);
    void setCaptureSize(int CaptureWidth, int CaptureHeight);
    const int M;
};

} // namespace glyphscope::capture
