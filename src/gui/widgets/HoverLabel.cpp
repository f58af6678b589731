/*
 * A clickable label: entering and leaving the mouse switch between the plain and hover looks
 * (bold, underline, colour), and a left-button release over the label emits clicked.
 */
#include "gui/widgets/HoverLabel.h"

#include <QMouseEvent>

namespace glyphscope {

HoverLabel::HoverLabel(const QString& text, Look plain, Look hover, QWidget* parent)
    : QLabel(text, parent), plain_(plain), hover_(hover) {
    setCursor(Qt::PointingHandCursor);
    apply(plain_);
}

void HoverLabel::apply(const Look& look) {
    QFont f = font();
    f.setBold(look.bold);
    f.setUnderline(look.underline);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, look.colour);
    setPalette(p);
}

void HoverLabel::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    apply(hover_);
    QLabel::enterEvent(event);
}

void HoverLabel::leaveEvent(QEvent* event) {
    hovered_ = false;
    apply(plain_);
    QLabel::leaveEvent(event);
}

void HoverLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The release has to be over the label, so a press dragged off it before release sends no
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace glyphscope
