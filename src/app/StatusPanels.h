#pragma once

#include <QStatusBar>
#include <array>

class QLabel;
class QProgressBar;

namespace glyphscope {

// The main window's status bar: three panels of 100, 150 and 300 pixels (0: image facts,
// 1: progress and results, 2: the current hint) and the progress gauge that covers panel 1
// while a run is in progress (hidden otherwise).
class StatusPanels : public QStatusBar {
    Q_OBJECT
public:
    static constexpr std::array<int, 3> kPanelWidths{100, 150, 300};
    static constexpr int kPanelCount = 3;

    explicit StatusPanels(QWidget* parent = nullptr);

    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    QProgressBar* gauge() const { return gauge_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeChildren();

    std::array<QLabel*, kPanelCount> panels_{};
    QProgressBar* gauge_ = nullptr;
};

} // namespace glyphscope
