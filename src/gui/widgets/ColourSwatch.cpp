/*
 * Paints the frame's contents in the current colour and then draws the box frame over it;
 * setColour repaints only when the colour actually changes.
 */
#include "gui/widgets/ColourSwatch.h"

#include <QPainter>

namespace glyphscope {

ColourSwatch::ColourSwatch(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setFixedSize(kSize);
}

void ColourSwatch::setColour(const QColor& colour) {
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent* event) {
    {
        // The painter is closed at the end of this block, before QFrame::paintEvent opens its own
        // painter on the same widget.
        QPainter painter(this);
        painter.fillRect(contentsRect(), colour_);
    }
    QFrame::paintEvent(event);
}

} // namespace glyphscope
