/*
 * A widget that renders a fresh image of the sample text at its current size from the stored look
 * on every paint event.
 */
#include "gui/matching/SamplePreview.h"

#include <QPainter>

namespace glyphscope {

SamplePreview::SamplePreview(TextRenderer& text, QWidget* parent) : QWidget(parent), text_(text) {
    setObjectName("PaintBox2");
    setToolTip("Sample text preview with filtered fonts. Default font is Arial.");
    // The rendered image covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumHeight(80);
}

void SamplePreview::setLook(const SampleLook& look) {
    // An equal look returns early, so repeating the same settings causes no repaint.
    if (look == look_)
        return;
    look_ = look;
    update();
}

void SamplePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, renderSampleText(text_, size(), look_));
}

} // namespace glyphscope
