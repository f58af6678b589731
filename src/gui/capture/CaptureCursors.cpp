/*
 * Builds the two capture cursors from vector outlines. Each shape is a QPainterPath painted onto a
 * transparent 32 x 32 pixmap, and the QCursor made from it gets an explicit hotspot at the shape's
 * tip.
 */
#include "gui/capture/CaptureCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace glyphscope::capture {

namespace {

// Paths must keep to 0..31 on both axes, because anything beyond the pixmap is clipped.
QPixmap drawn(const QPainterPath& shape, const QColor& fill, const QColor& outline) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    painter.drawPath(shape);
    return pixmap;
}

} // namespace

QCursor pointingHandCursor() {
    // A hand pointing left: the index finger along row 15, the fist behind it.
    QPainterPath hand;
    hand.moveTo(0, 15);
    hand.lineTo(2, 13);
    hand.lineTo(14, 13);
    hand.lineTo(16, 9);
    hand.lineTo(26, 9);
    hand.lineTo(30, 13);
    hand.lineTo(30, 25);
    hand.lineTo(26, 28);
    hand.lineTo(16, 28);
    hand.lineTo(14, 25);
    hand.lineTo(14, 17);
    hand.lineTo(2, 17);
    hand.closeSubpath();
    // Three open strokes across the fist mark the folded fingers. A line subpath encloses no area,
    // so these show only in the outline colour.
    for (int y : {18, 21, 24}) {
        hand.moveTo(14, y);
        hand.lineTo(20, y);
    }
    return QCursor(drawn(hand, Qt::white, Qt::black), 0, 15);
}

QCursor arrowCursor() {
    QPainterPath arrow;
    arrow.moveTo(6, 0);
    arrow.lineTo(6, 20);
    arrow.lineTo(11, 15);
    arrow.lineTo(15, 24);
    arrow.lineTo(18, 23);
    arrow.lineTo(14, 14);
    arrow.lineTo(20, 14);
    arrow.closeSubpath();
    return QCursor(drawn(arrow, Qt::black, Qt::white), 6, 0);
}

} // namespace glyphscope::capture
