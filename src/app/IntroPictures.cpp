/*
 * Draws the example pictures of the introduction page at run time from one word set as an outline
 * in a bold italic serif font. wordPath turns the word into a path centred in the picture, and
 * letteringFont sets its size. The raw picture fills that path over gradients, stripes and a drop
 * shadow with smoothing on. The prepared pictures fill the same kind of outline in plain black on
 * white with no antialiasing hint, so their pixels stay pure black or white.
 */
#include "app/IntroPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace glyphscope {

namespace {

const QString kWord = QStringLiteral("Glyph");

QFont letteringFont(int pixelSize, bool antialiased) {
    QFont font("DejaVu Serif");
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setItalic(true);
    if (!antialiased)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QPainterPath wordPath(const QSize& size, const QFont& font) {
    QPainterPath path;
    path.addText(0, 0, font, kWord);
    // addText puts the baseline at y = 0, so the outline lies mostly above the origin; this shift
    // moves its bounding-box centre to the picture's centre, (120, 36) for 240x72.
    path.translate(QRectF(QPointF(0, 0), size).center() - path.boundingRect().center());
    return path;
}

} // namespace

QPixmap rawLetteringPicture(const QSize& size) {
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(255, 214, 102));
    sky.setColorAt(1, QColor(230, 92, 70));
    painter.fillRect(pixmap.rect(), sky);
    painter.setPen(QPen(QColor(255, 255, 255, 70), 3));
    // Diagonal stripes 12 pixels apart; starting one height left of the picture lets the first
    // lines still cross its lower-left corner.
    for (int x = -size.height(); x < size.width(); x += 12)
        painter.drawLine(x, size.height(), x + size.height(), 0);

    // Letters are three fifths of the height in integer arithmetic: 72 * 3 / 5 = 43 pixels.
    const QPainterPath word = wordPath(size, letteringFont(size.height() * 3 / 5, true));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 30, 20, 140));
    // The shadow is drawn first, 3 pixels down and right, so the word painted next hides all of it
    // but that offset edge.
    painter.drawPath(word.translated(3, 3));
    QLinearGradient ink(0, 0, 0, size.height());
    ink.setColorAt(0, QColor(30, 60, 160));
    ink.setColorAt(1, QColor(20, 140, 120));
    painter.setBrush(ink);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawPath(word);
    return pixmap;
}

QPixmap preparedLetteringPicture(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(wordPath(size, letteringFont(size.height() * 3 / 5, false)));
    return pixmap;
}

QPixmap preparedCharacterPicture(QChar character, int height) {
    QPainterPath glyph;
    glyph.addText(0, 0, letteringFont(height, false), QString(character));
    // toAlignedRect rounds the outline's bounds outwards to whole pixels.
    const QRect ink = glyph.boundingRect().toAlignedRect();
    // A character with no ink, such as a space, would give an empty size; expandedTo keeps the
    // pixmap at least 1x1.
    QPixmap pixmap(ink.size().expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Shifting by minus the ink's top-left corner puts the ink at pixel (0, 0), so the picture is
    // cropped to it.
    painter.drawPath(glyph.translated(-ink.topLeft()));
    return pixmap;
}

} // namespace glyphscope
