/*
 * Implements the freehand overlay. A press starts a drag. Each move appends the picture-pixel
 * point to the stroke and XOR-draws the segment from the previous point onto picture_. The left
 * release restores the clean picture and cuts the outline out of the frozen bitmap.
 */
#include "gui/capture/CaptureFreehandForm.h"

#include "engine/capture/SizeHint.h"
#include "gui/capture/CaptureCursors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace glyphscope::capture {

TCaptureFreehandForm::TCaptureFreehandForm(const Rect& monitor, const Bitmap& frozen)
    : CaptureOverlay(monitor, frozen), fOrigBmp(picture_) {
    setCursor(arrowCursor());
}

TCaptureFreehandForm::~TCaptureFreehandForm() {
    unsetCursor();
}

void TCaptureFreehandForm::mousePressEvent(QMouseEvent* event) {
    const Point p = toPicture(event->position());
    fDragging = true;
    fRect = {p.x, p.y, p.x, p.y};
    if (ShowHint)
        showHint(QString::fromStdString(sizeHintText(p.x, p.y)), event->globalPosition().toPoint());
}

void TCaptureFreehandForm::mouseMoveEvent(QMouseEvent* event) {
    if (!fDragging)
        return;
    const Point p = toPicture(event->position());
    // The first point only starts the stroke, because a segment needs a previous point.
    if (!stroke_.empty()) {
        // The stroke inverts the pixels under it, so it shows on any background.
        const Point last = stroke_.points().back();
        QPainter painter(&picture_);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 0));
        const double scale = picture_.devicePixelRatio();
        // Undoing the device pixel ratio makes painter units equal picture pixels, so the line
        // uses the stroke's own coordinates.
        painter.scale(1 / scale, 1 / scale);
        painter.drawLine(last.x, last.y, p.x, p.y);
        painter.end();
        const QRect changed = toLocalRect(normalised(last.x, last.y, p.x, p.y));
        // The update area is grown by a pixel on each side so the line's edges are still repainted
        // after rounding to window pixels.
        update(changed.adjusted(-1, -1, 2, 2));
    }
    stroke_.add(p);
    if (ShowHint)
        showHint(
            QString::fromStdString(sizeHintText(stroke_.runningWidth(), stroke_.runningHeight())),
            event->globalPosition().toPoint());
    fRect.right = p.x;
    fRect.bottom = p.y;
}

void TCaptureFreehandForm::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (!stroke_.empty()) {
        // fBmp never receives the XOR line, so the cut is free of it, and restoring picture_
        // removes the line from the screen.
        picture_ = fOrigBmp;
        fCapBMP = stroke_.cutFrom(fBmp);
        stroke_ = FreehandStroke();
    }
    fDragging = false;
    closeWithOk();
}

} // namespace glyphscope::capture
