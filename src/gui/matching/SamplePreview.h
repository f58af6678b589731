#pragma once

#include "gui/matching/SampleTextImage.h"

#include <QWidget>

namespace glyphscope {

class TextRenderer;

// `PaintBox2`: the sample text in the face of the previewed row, painted through the font layer.
class SamplePreview : public QWidget {
    Q_OBJECT
public:
    SamplePreview(TextRenderer& text, QWidget* parent = nullptr);

    const SampleLook& look() const { return look_; }
    // Repaints when anything differs from what is shown.
    void setLook(const SampleLook& look);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextRenderer& text_;
    SampleLook look_;
};

} // namespace glyphscope
