/*
 * Drives the marching frame. Each timer tick advances the dash phase and repaints the frame's ring
 * while the frame is shown. paintEvent draws the picture and then each frame pixel in red or
 * white. eraseFrame and drawFrame repaint at once, so callers erase before moving the corners and
 * draw after.
 */
#include "gui/capture/MarchingFrameOverlay.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>

namespace glyphscope::capture {

MarchingFrameOverlay::MarchingFrameOverlay(const Rect& area, const Bitmap& frozen)
    : CaptureOverlay(area, frozen), Timer1(new QTimer(this)) {
    Timer1->setInterval(kFrameTickMs);
    connect(Timer1, &QTimer::timeout, this, &MarchingFrameOverlay::tick);
    Timer1->start();
}

void MarchingFrameOverlay::repaintRing() {
    const FrameRing ring = frameRing(X1, Y1, X2, Y2);
    QRegion region(toLocalRect(ring.outer));
    // Subtracting the inner rectangle leaves only the ring, so a tick repaints the outline and not
    // the whole selection.
    if (!ring.inner.empty())
        region -= QRegion(toLocalInnerRect(ring.inner));
    repaint(region);
}

void MarchingFrameOverlay::eraseFrame() {
    frameShown_ = false;
    repaintRing();
}

void MarchingFrameOverlay::drawFrame() {
    frameShown_ = true;
    repaintRing();
}

void MarchingFrameOverlay::tick() {
    phase_ = nextFramePhase(phase_);
    if (frameShown_)
        repaintRing();
}

void MarchingFrameOverlay::paintEvent(QPaintEvent* event) {
    CaptureOverlay::paintEvent(event);
    if (!frameShown_)
        return;
    QPainter painter(this);
    // The frame is drawn pixel by pixel in the picture's own pixels.
    const double scale = picture_.devicePixelRatio();
    // Without this scaling each 1 x 1 fill would cover a whole window pixel on scaled screens.
    painter.scale(1 / scale, 1 / scale);
    for (const FramePixel& p : marchingFramePixels(X1, Y1, X2, Y2, phase_))
        painter.fillRect(QRect(p.at.x, p.at.y, 1, 1),
                         p.colour == kRed ? QColor(255, 0, 0) : QColor(255, 255, 255));
}

} // namespace glyphscope::capture
