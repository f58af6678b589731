/*
 * Implements the drag-a-rectangle overlay. A press of any button puts both corners at the mouse.
 * Moves with the left button held redraw the marching frame to the new far corner and place the
 * readout. The left release copies the normalised rectangle out of the frozen bitmap.
 */
#include "gui/capture/CaptureRectForm.h"

#include "engine/capture/SizeHint.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <cstdlib>

namespace glyphscope::capture {

TCaptureRectForm::TCaptureRectForm(int M, const Rect& monitor, const Bitmap& frozen)
    : MarchingFrameOverlay(monitor, frozen), M(M) {
    setCursor(Qt::CrossCursor);
}

void TCaptureRectForm::mousePressEvent(QMouseEvent* event) {
    const Point p = toPicture(event->position());
    if (ShowHint)
        showHint(QString::fromStdString(sizeHintText(p.x, p.y)), event->globalPosition().toPoint());
    // The frame must be erased before the corners change, since repainting its ring depends on the
    // old corners.
    eraseFrame();
    X1 = X2 = p.x;
    Y1 = Y2 = p.y;
    fRect = {p.x, p.y, p.x, p.y};
}

void TCaptureRectForm::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const Point p = toPicture(event->position());
    eraseFrame();
    X2 = p.x;
    Y2 = p.y;
    drawFrame();
    fRect.right = p.x;
    fRect.bottom = p.y;
    if (!ShowHint)
        return;
    const QString text = QString::fromStdString(
        sizeHintText(std::abs(fRect.right - fRect.left), std::abs(p.y - fRect.top)));
    const QFontMetrics metrics(font());
    const QScreen* primary = QGuiApplication::primaryScreen();
    RectHintInput in;
    in.mouse = p;
    // Picture pixels plus the monitor's corner give device pixels of the virtual desktop. The
    // result is turned back the same way before showing.
    const Point global{area().left + p.x, area().top + p.y};
    in.mouseOnScreen = global;
    in.overlayOrigin = {area().left, area().top};
    in.selection = fRect;
    // The primary screen's size is taken in device pixels to match the other inputs. Without a
    // primary screen the size is 0 by 0.
    in.screenWidth = primary ? int(primary->geometry().width() * primary->devicePixelRatio()) : 0;
    in.screenHeight = primary ? int(primary->geometry().height() * primary->devicePixelRatio()) : 0;
    in.textWidth = metrics.horizontalAdvance(text);
    in.textHeight = metrics.height();
    if (const auto at = rectHintPosition(in))
        showHint(text, mapToGlobal(toLocal({at->x - area().left, at->y - area().top})));
    else
        hideHint();
}

void TCaptureRectForm::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    fRect = normalised(X1, Y1, X2, Y2);
    if (fRect.width() >= 1 && fRect.height() >= 1) {
        eraseFrame();
        RectBitmap = fBmp.copyRect(fRect.left, fRect.top, fRect.width(), fRect.height());
        RectBitmap.setFormat(Bitmap::Format::Bgr32);
        // fBmp becomes the cut-out, so frozen() afterwards returns only the selection.
        fBmp = RectBitmap;
    }
    closeWithOk();
}

} // namespace glyphscope::capture
