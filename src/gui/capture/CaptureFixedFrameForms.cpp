/*
 * Implements the fixed-size frame overlays through frameAt. It erases the old frame, puts the
 * top-left corner at the mouse in picture pixels, sets the far corner from the stored size and
 * draws again. A left release copies the framed part of the frozen bitmap and accepts.
 */
#include "gui/capture/CaptureFixedFrameForms.h"

#include "gui/capture/ScreenPoints.h"

#include <QCursor>
#include <QMouseEvent>

namespace glyphscope::capture {

FixedFrameOverlay::FixedFrameOverlay(const Rect& monitor, const Bitmap& frozen, int width,
                                     int height)
    : MarchingFrameOverlay(monitor, frozen), width_(width), height_(height) {
    setCursor(Qt::SizeAllCursor);
    // The frame starts at the mouse.
    const Point mouse = devicePoint(QCursor::pos());
    // QCursor::pos is in window coordinates. devicePoint turns it into device pixels, and taking
    // off the monitor's corner gives picture pixels: a mouse at device x 2100 on a monitor whose
    // left is 1920 starts the frame at x 180.
    frameAt({mouse.x - monitor.left, mouse.y - monitor.top});
}

void FixedFrameOverlay::setFrameSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void FixedFrameOverlay::frameAt(Point topLeft) {
    eraseFrame();
    X1 = topLeft.x;
    Y1 = topLeft.y;
    X2 = X1 + width_;
    Y2 = Y1 + height_;
    drawFrame();
}

void FixedFrameOverlay::mousePressEvent(QMouseEvent* event) {
    frameAt(toPicture(event->position()));
}

void FixedFrameOverlay::mouseMoveEvent(QMouseEvent* event) {
    const Point p = toPicture(event->position());
    frameAt(p);
    if (event->buttons() & Qt::LeftButton) {
        frameAt(p);
        fRect = {X1, Y1, X2, Y2};
    }
}

void FixedFrameOverlay::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A zero-size frame, as in the specific-rect form before setCaptureSize, copies nothing and
    // leaves RectBitmap empty. The overlay still closes with OK.
    const Rect frame = normalised(X1, Y1, X2, Y2);
    if (!frame.empty()) {
        eraseFrame();
        RectBitmap = fBmp.copyRect(frame.left, frame.top, frame.width(), frame.height());
        RectBitmap.setFormat(Bitmap::Format::Bgr32);
    }
    closeWithOk();
}

TCaptureIconForm::TCaptureIconForm(const Rect& monitor, const Bitmap& frozen)
    : FixedFrameOverlay(monitor, frozen, 32, 32) {}

TCaptureSpecificRectForm::TCaptureSpecificRectForm(int M, const Rect& monitor, const Bitmap& frozen)
    : FixedFrameOverlay(monitor, frozen, 0, 0), M(M) {}

void TCaptureSpecificRectForm::setCaptureSize(int CaptureWidth, int CaptureHeight) {
    setFrameSize(CaptureWidth, CaptureHeight);
}

} // namespace glyphscope::capture
