/*
 * Draws the nine 16-pixel type icons once, when a TypeIcons is built, and hands them out by index.
 * Each picture starts as a transparent premultiplied ARGB square. Letter icons centre a character
 * in a chosen font and colour. Disc icons put a bold mark on an outlined, filled circle. The
 * double T and the folder are painted from rectangles. The order of the constructor's list fixes
 * each picture's index, and icon() relies on that order.
 */
#include "gui/preview/TypeIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace glyphscope {

namespace {

QImage blankIcon() {
    QImage image(TypeIcons::kSize, TypeIcons::kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Pixel size rather than point size, so the letter fills the same part of the 16-pixel square
// whatever the screen's resolution.
QFont iconFont(int pixels, bool bold, bool italic = false, const char* family = "Arial") {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QImage letterIcon(const QString& letters, QColor colour, const QFont& font) {
    QImage image = blankIcon();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(image.rect(), Qt::AlignCenter, letters);
    return image;
}

QImage discIcon(QColor disc, QColor mark, const QString& text) {
    QImage image = blankIcon();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(disc.darker(140));
    painter.setBrush(disc);
    // The half-pixel offset puts the 1-pixel outline on pixel centres, so the 15-pixel circle
    // stays inside the 16 x 16 image; the outline is the disc colour darkened by the factor 140.
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setFont(iconFont(12, true));
    painter.setPen(mark);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

// Two capital T's, the second a little lower and to the right, as TrueType is marked.
QImage doubleTIcon() {
    QImage image = blankIcon();
    QPainter painter(&image);
    const QColor blue(0, 64, 192);
    // The dark T is a 9 x 2 bar at (1, 1) with a 3-pixel-wide stem down to row 11; the light T
    // repeats it 5 pixels right and 4 lower and is painted over the dark one where they meet.
    painter.fillRect(1, 1, 9, 2, blue);
    painter.fillRect(4, 1, 3, 11, blue);
    const QColor light(64, 128, 255);
    painter.fillRect(6, 5, 9, 2, light);
    painter.fillRect(9, 5, 3, 10, light);
    return image;
}

QImage folderIcon() {
    QImage image = blankIcon();
    QPainter painter(&image);
    painter.setPen(QColor(160, 120, 0));
    painter.setBrush(QColor(250, 210, 90));
    painter.drawRect(1, 4, 13, 9);
    painter.drawRect(1, 2, 5, 2);
    return image;
}

} // namespace

// The order of this list gives the indices the header names: 0 to 5 the font type codes, 6 the
// yellow disc, 7 the folder, 8 the red disc.
TypeIcons::TypeIcons()
    : icons_{letterIcon("V", Qt::red, iconFont(14, true)),
             letterIcon("a", Qt::red, iconFont(15, true, true, "Times New Roman")),
             letterIcon("A", Qt::red, iconFont(14, true)),
             doubleTIcon(),
             letterIcon("O", QColor(138, 43, 226), iconFont(14, true)),
             letterIcon("O", QColor(0, 150, 0), iconFont(14, true)),
             discIcon(QColor(255, 220, 0), Qt::red, "?"),
             folderIcon(),
             discIcon(QColor(220, 0, 0), Qt::white, "!")} {}

const QImage& TypeIcons::icon(int index) const {
    // Any index outside 0..8, such as -1 or 9, falls back to icon 0, so a bad type code still
    // shows a picture instead of reading past the array.
    return icons_[index >= 0 && index < kCount ? index : 0];
}

} // namespace glyphscope
