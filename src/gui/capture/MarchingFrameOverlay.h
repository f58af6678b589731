#pragma once

#include "engine/capture/MarchingFrame.h"
#include "gui/capture/CaptureOverlay.h"

class QTimer;

namespace glyphscope::capture {

// An overlay that outlines its selection with the marching frame: the frame between the
// corners (X1, Y1) and (X2, Y2) in picture pixels, its dashes moved on by Timer1 every 100 ms.
// Erasing or moving the frame repaints only the one-pixel ring under it.
class MarchingFrameOverlay : public CaptureOverlay {
    Q_OBJECT
public:
    MarchingFrameOverlay(const Rect& area, const Bitmap& frozen);

    QTimer* Timer1;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    Rect fRect;

    std::uint8_t phase() const { return phase_; }

protected:
    // The frame is removed from the screen (its ring repainted from the picture) ...
    void eraseFrame();
    // ... and drawn at the current corners with the current phase.
    void drawFrame();
    void paintEvent(QPaintEvent* event) override;

private:
    void tick();
    void repaintRing();

    std::uint8_t phase_ = kFirstFramePhase;
    bool frameShown_ = false;
};

} // namespace glyphscope::capture
