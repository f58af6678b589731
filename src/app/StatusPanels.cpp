/*
 * Lays out its own children inside the status bar: three sunken label panels side by side, and a
 * progress gauge over the second panel. placeChildren sets every geometry by hand, once in the
 * constructor and again on each resize. The last panel stretches to fill whatever width is left.
 */
#include "app/StatusPanels.h"

#include <QLabel>
#include <QProgressBar>
#include <algorithm>

namespace glyphscope {

namespace {

constexpr int kGaugeLeft = 100;
constexpr int kGaugeTop = 4;
constexpr int kGaugeWidth = 145;
constexpr int kGaugeHeightLess = 6; // the gauge is the bar's height minus this
constexpr int kBarHeight = 23;

} // namespace

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent) {
    setObjectName("StatusBar1");
    setSizeGripEnabled(true);
    setMinimumHeight(kBarHeight);
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QString("StatusPanel%1").arg(i));
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        panels_[i]->setIndent(2);
    }
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName("Gauge1");
    // A range of 0 to 0 makes the bar a busy indicator with no percentage.
    gauge_->setRange(0, 0);
    gauge_->setValue(0);
    gauge_->setTextVisible(false);
    gauge_->hide();
    placeChildren();
}

void StatusPanels::setPanelText(int panel, const QString& text) {
    // at() throws std::out_of_range for a panel outside 0 to 2.
    panels_.at(std::size_t(panel))->setText(text);
}

QString StatusPanels::panelText(int panel) const {
    return panels_.at(std::size_t(panel))->text();
}

void StatusPanels::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    placeChildren();
}

void StatusPanels::placeChildren() {
    int left = 0;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        // The hint panel, the last, takes the rest of the bar: hints are whole sentences.
        const bool last = i + 1 == panels_.size();
        // On a 700-pixel bar the panels start at 0, 100 and 250. The last gets max(300, 450) = 450
        // pixels.
        const int width = last ? std::max(kPanelWidths[i], this->width() - left) : kPanelWidths[i];
        // Each label is 2 pixels narrower and shorter than its slot, leaving a small gap between
        // panels.
        panels_[i]->setGeometry(left, 1, width - 2, height() - 2);
        left += width;
    }
    // x 100 and width 145 keep the gauge inside panel 1, whose label is 148 wide. On a 23-pixel
    // bar the gauge is 17 high.
    gauge_->setGeometry(kGaugeLeft, kGaugeTop, kGaugeWidth, height() - kGaugeHeightLess);
    // raise() keeps the gauge drawn above panel 1's label.
    gauge_->raise();
}

} // namespace glyphscope
