#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QLine>
#include <QTimer>
#include <functional>

class QLabel;

namespace glyphscope {

// White on dark colours, black on light ones: the colour that stays readable on c.
QColor ContrastColor(const QColor& c);

// What the magnifier shows for a cursor position: the screen rectangle around the cursor
// (kept within the screen) that fills a picture of imageSize at the zoom slider's position
// (odd positions act like the even one below), and the cross that marks the cursor in it.
struct MagnifiedView {
    QRect source;
    QLine horizontal;
    QLine vertical;
};
MagnifiedView magnifiedView(const QPoint& cursor, const QSize& imageSize, int zoomPosition,
                            const QRect& screen);

// The floating magnifier over the two picture panes: a movable, sizeable panel with the
// magnified picture (Image2) and a strip (pb) that names the colour under the cursor. While
// shown, timerzoom redraws it every 25 ms from the screen around the cursor. Where the screen
// cannot be read (Wayland, the offscreen platform) it draws from what the window itself shows
// there, through the given source.
class Magnifier : public QFrame {
    Q_OBJECT
public:
    static constexpr int kTickMs = 25;

    // windowSource: the window's own pixels of a rectangle in global coordinates.
    Magnifier(QWidget* window, std::function<int()> zoomPosition,
              std::function<QImage(const QRect&)> windowSource);

    // Shows the panel beside the cursor and keeps following it.
    void showAt(const QPoint& globalCursor);
    // Follows the cursor while shown.
    void follow(const QPoint& globalCursor);
    void hideMagnifier();

    // One redraw, as each tick of timerzoom does.
    void tick();

    QLabel* Image2;
    QWidget* pb;
    QTimer* timerzoom;
    QColor MemPix = Qt::black; // the colour last read under the cursor

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage sourcePixels(const QRect& rect) const;
    int halfExtent() const;

    std::function<int()> zoomPosition_;
    std::function<QImage(const QRect&)> windowSource_;
    QPoint dragOffset_;
};

} // namespace glyphscope
