#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;

namespace glyphscope {

class ColourSwatch;

// The Run page's copy of the default image (`imgcompare`), zoomed by `TrackBar1` (10..800 %) and
// `PercentItem` ("100%"), and `MagPnl`, the colour under the mouse cursor. A left click on the
// picture takes that colour for the sample text, a right click for the background.
class CompareImagePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kZoomMin = 10;
    static constexpr int kZoomMax = 800;

    explicit CompareImagePanel(QWidget* parent = nullptr);

    QScrollArea* area;
    QLabel* imgcompare;
    QSlider* TrackBar1;
    QPushButton* PercentItem;
    ColourSwatch* MagPnl;

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    // Back to 100 %.
    void PercentItemClick();
    // One tick of the colour sampler: MagPnl takes the colour under the cursor.
    void pickColourUnderCursor();

signals:
    void textColourPicked(const QColor& colour);
    void backColourPicked(const QColor& colour);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TrackBar1Change(int percent);
    std::optional<QColor> colourUnderCursor() const;

    QImage picture_;
};

} // namespace glyphscope
