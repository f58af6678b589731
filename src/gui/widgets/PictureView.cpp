/*
 * Shows a Bitmap in a widget whose fixed size is the picture's size, so widget and picture
 * coordinates match, and re-emits mouse presses, releases and moves as signals; setPicture
 * converts the bitmap, resizes and repaints.
 */
#include "gui/widgets/PictureView.h"

#include "gui/widgets/BitmapPicture.h"

#include <QMouseEvent>
#include <QPainter>

namespace glyphscope {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    // Tracking makes moves arrive without a button held.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // The image fills the whole fixed-size widget, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(0, 0);
}

void PictureView::setPicture(const Bitmap& bitmap) {
    image_ = bitmapPicture(bitmap);
    setFixedSize(image_.size());
    update();
}

bool PictureView::event(QEvent* event) {
    switch (event->type()) {
    // Handled here rather than in mousePressEvent; when disabled the press falls through to
    // QWidget::event, while release and move below are emitted regardless.
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!isEnabled())
            break;
        emit pressed(mouse->button(), mouse->position().toPoint(),
                     mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease:
        emit released(static_cast<QMouseEvent*>(event)->button());
        return true;
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        emit moved(mouse->position().toPoint(), mouse->globalPosition().toPoint());
        return true;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

} // namespace glyphscope
