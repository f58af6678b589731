#pragma once

#include <QColor>
#include <QFrame>

namespace glyphscope {

// A box filled with one colour: `MagPnl`, the colour under the mouse cursor.
class ColourSwatch : public QFrame {
    Q_OBJECT
public:
    static constexpr QSize kSize{41, 35};

    explicit ColourSwatch(QWidget* parent = nullptr);

    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_ = Qt::black;
};

} // namespace glyphscope
