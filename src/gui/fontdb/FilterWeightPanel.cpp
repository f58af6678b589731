/*
 * Shows the filter's upper and lower weight bounds as two sliders whose positions are weights
 * divided by the step, each beside the filter's own text for that bound. A slider move or Reset
 * first changes the FontFilter, then showFilter reads both bounds back with slider signals
 * blocked, so the widgets show whatever the filter settled on. Only after that does weightsChanged
 * tell the owner to pass the filter on.
 */
#include "gui/fontdb/FilterWeightPanel.h"

#include "engine/fontdb/FontFilter.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace glyphscope {

namespace {

constexpr int kStep = FontFilter::kWeightStep;

// The sliders count steps of 50, so every position is a valid weight.
QSlider* weightSlider(const char* name, int maximum, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    // Positions run from the lowest weight's step to the given maximum's step; at steps of 50 a
    // weight of 400 is position 8.
    slider->setRange(FontFilter::kWeightMin / kStep, maximum / kStep);
    // One page step moves the slider by a single weight step.
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    return slider;
}

} // namespace

FilterWeightPanel::FilterWeightPanel(FontFilter& filter, QWidget* parent)
    : QGroupBox("Weight ", parent), filter_(filter) {
    seweight = weightSlider("seweight", FontFilter::kWeightMax, this);
    selow = weightSlider("selow", FontFilter::kLowMax, this);
    lbHigh = new QLabel(this);
    lbHigh->setObjectName("lbHigh");
    lblow = new QLabel(this);
    lblow->setObjectName("lblow");
    btnresetwidth = new QPushButton("Reset", this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Less & Equal (<=)", this), 0, 0);
    layout->addWidget(seweight, 0, 1);
    layout->addWidget(lbHigh, 0, 2);
    layout->addWidget(new QLabel("Greater & Equal (>=)", this), 1, 0);
    layout->addWidget(selow, 1, 1);
    layout->addWidget(lblow, 1, 2);
    layout->addWidget(btnresetwidth, 2, 2, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    layout->setColumnMinimumWidth(2, 150);

    connect(seweight, &QSlider::valueChanged, this, &FilterWeightPanel::seweightChange);
    connect(selow, &QSlider::valueChanged, this, &FilterWeightPanel::selowChange);
    // Reset changes the filter first, so showFilter and the signal both see the reset bounds.
    connect(btnresetwidth, &QPushButton::clicked, this, [this] {
        filter_.btnresetwidthClick();
        showFilter();
        emit weightsChanged();
    });
    showFilter();
}

void FilterWeightPanel::showFilter() {
    // Without the blockers, setValue would emit valueChanged and feed the shown bounds back into
    // the filter as if the user had moved a slider.
    const QSignalBlocker quietHigh(seweight);
    const QSignalBlocker quietLow(selow);
    seweight->setValue(filter_.seweight() / kStep);
    selow->setValue(filter_.selow() / kStep);
    lbHigh->setText(QString::fromStdString(filter_.lbHigh()));
    lblow->setText(QString::fromStdString(filter_.lblow()));
}

void FilterWeightPanel::seweightChange(int step) {
    // The filter may adjust either bound, so both sliders are read back rather than trusting this
    // slider's position.
    filter_.seweightChange(step * kStep);
    showFilter();
    emit weightsChanged();
}

void FilterWeightPanel::selowChange(int step) {
    filter_.selowChange(step * kStep);
    showFilter();
    emit weightsChanged();
}

} // namespace glyphscope
