#include "app/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace glyphscope {

namespace {

QPixmap drawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);

    // Handle first, so the lens rim covers its end.
    painter.setPen(QPen(QColor(60, 66, 72), 9, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(42, 42), QPointF(58, 58));

    const QRectF lens(4, 4, 44, 44);
    painter.setPen(QPen(QColor(40, 96, 140), 5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(lens);

    QFont font("DejaVu Serif");
    font.setPixelSize(34);
    font.setBold(true);
    QPainterPath letter;
    letter.addText(0, 0, font, "G");
    const QRectF bounds = letter.boundingRect();
    letter.translate(lens.center() - bounds.center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(letter);
    return pixmap;
}

} // namespace

QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 22, 32, 48, 64})
        icon.addPixmap(drawIcon(size));
    return icon;
}

} // namespace glyphscope
