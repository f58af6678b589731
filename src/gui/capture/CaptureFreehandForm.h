#pragma once

#include "engine/capture/FreehandStroke.h"
#include "gui/capture/CaptureOverlay.h"

namespace glyphscope::capture {

// The freehand overlay: the user draws an outline with a button held over the still picture of
// the primary monitor; the stroke shows inverted. Releasing the left button takes the
// outline's bounding box with everything outside the outline white (fCapBMP).
class TCaptureFreehandForm : public CaptureOverlay {
    Q_OBJECT
public:
    TCaptureFreehandForm(const Rect& monitor, const Bitmap& frozen);
    ~TCaptureFreehandForm() override;

    Bitmap fCapBMP{0, 0, Bitmap::Format::Bgr32};
    bool fDragging = false;
    Rect fRect;
    const FreehandStroke& stroke() const { return stroke_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    FreehandStroke stroke_;
    QImage fOrigBmp; // a clean copy of the still picture; picture_ carries the stroke
};

} // namespace glyphscope::capture
