/*
 * Implements the shared overlay window. The constructor places a frameless dialog over the monitor
 * in window coordinates, converts the frozen bitmap into picture_, and derives the
 * picture-to-window scale. paintEvent copies the matching part of picture_ into each exposed
 * rectangle. The readout is a parentless tooltip label that the overlay deletes itself.
 */
#include "gui/capture/CaptureOverlay.h"

#include "gui/capture/CapturePictures.h"
#include "gui/capture/ScreenPoints.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace glyphscope::capture {

CaptureOverlay::CaptureOverlay(const Rect& area, const Bitmap& frozen)
    : QDialog(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint),
      fBmp(frozen), area_(area) {
    // The overlay paints every pixel itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setModal(true);
    const QRect geometry = windowRect(area);
    setGeometry(geometry);
    // scale_ is device pixels per window pixel: a 3840-pixel-wide monitor in a 1920-wide window
    // gives 2.0. A zero-width window falls back to 1.0 rather than dividing by zero.
    scale_ = geometry.width() > 0 ? double(area.width()) / geometry.width() : 1.0;
    picture_ = pictureImage(fBmp);
    picture_.setDevicePixelRatio(scale_);
    hint_ = new QLabel(nullptr, Qt::ToolTip);
    hint_->setObjectName("captureHint");
    hint_->setStyleSheet("background: #ffffe1; color: black; border: 1px solid black;");
}

CaptureOverlay::~CaptureOverlay() {
    delete hint_;
}

bool CaptureOverlay::runModal() {
    show();
    raise();
    activateWindow();
    const bool ok = exec() == QDialog::Accepted;
    hideHint();
    return ok;
}

QString CaptureOverlay::hintText() const {
    return hint_->text();
}

bool CaptureOverlay::hintVisible() const {
    return hint_->isVisible();
}

Point CaptureOverlay::toPicture(const QPointF& local) const {
    // Flooring maps a window position to the picture pixel it lies in: at scale 1.5, window x 3.9
    // gives 5.85, which is pixel 5.
    return {int(std::floor(local.x() * scale_)), int(std::floor(local.y() * scale_))};
}

QPoint CaptureOverlay::toLocal(Point picture) const {
    return QPoint(int(std::lround(picture.x / scale_)), int(std::lround(picture.y / scale_)));
}

QRect CaptureOverlay::toLocalRect(const Rect& picture) const {
    const QPoint from(int(std::floor(picture.left / scale_)),
                      int(std::floor(picture.top / scale_)));
    const QPoint to(int(std::ceil(picture.right / scale_)),
                    int(std::ceil(picture.bottom / scale_)));
    // Rounding outward covers window pixels that the picture rectangle only partly touches. Taking
    // 1 off turns the exclusive far corner into QRect's inclusive one.
    return QRect(from, to - QPoint(1, 1));
}

QRect CaptureOverlay::toLocalInnerRect(const Rect& picture) const {
    const QPoint from(int(std::ceil(picture.left / scale_)), int(std::ceil(picture.top / scale_)));
    const QPoint to(int(std::floor(picture.right / scale_)),
                    int(std::floor(picture.bottom / scale_)));
    // Rounding inward keeps only window pixels wholly inside, so subtracting this rectangle from
    // the outer one never removes frame pixels.
    return QRect(from, to - QPoint(1, 1));
}

void CaptureOverlay::showHint(const QString& text, const QPoint& globalPosition) {
    hint_->setText(text);
    hint_->adjustSize();
    hint_->move(globalPosition);
    hint_->show();
    hint_->raise();
}

void CaptureOverlay::hideHint() {
    hint_->hide();
}

void CaptureOverlay::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The source rectangle is the exposed window rectangle multiplied by scale_, so only that part
    // of the picture is drawn.
    painter.drawImage(event->rect(), picture_,
                      QRectF(event->rect().topLeft() * scale_, event->rect().size() * scale_));
}

} // namespace glyphscope::capture
