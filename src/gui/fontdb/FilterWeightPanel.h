#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;
class QSlider;

namespace glyphscope {

class FontFilter;

// The "Weight " group of the filter window: the upper bound `seweight` with its weight name,
// the lower bound `selow`, and "Reset". The sliders move in steps of 50; the filter keeps the
// bounds apart and the sliders follow it.
class FilterWeightPanel : public QGroupBox {
    Q_OBJECT
public:
    FilterWeightPanel(FontFilter& filter, QWidget* parent = nullptr);

    QSlider* seweight;
    QSlider* selow;
    QLabel* lbHigh;
    QLabel* lblow;
    QPushButton* btnresetwidth;

    // Shows the filter's bounds.
    void showFilter();

signals:
    void weightsChanged();

private:
    void seweightChange(int step);
    void selowChange(int step);

    FontFilter& filter_;
};

} // namespace glyphscope
