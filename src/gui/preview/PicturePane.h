#pragma once

#include <QFrame>
#include <QImage>

class QLabel;
class QMenu;
class QToolButton;

namespace glyphscope {

class ColourSwatch;

// `pan`: a pane beside the preview list with a reference picture (`immove`) under its title
// (`lbmove`), dragged by its title or its picture area and resized from its corner. Its strip on
// the right holds the close box `Panel10`, the follow toggle `btnmove`, the picture menu button
// `imimages` and the swatch `Magpnl2` of the colour under the mouse. A left click on the picture
// takes the swatch colour as the sample text colour, a right click as the background.
class PicturePane : public QFrame {
    Q_OBJECT
public:
    static constexpr QSize kStartSize{253, 162};
    static constexpr QSize kMinimumSize{150, 100};

    explicit PicturePane(QWidget* parent = nullptr);

    QLabel* immove;
    QLabel* lbmove; // the title
    QToolButton* Panel10;
    QToolButton* btnmove;
    QToolButton* imimages;
    ColourSwatch* Magpnl2;
    QMenu* popimages;
    QAction* mnloadfile;    // "Load from file"
    QAction* mncroppedchar; // "Cropped Character"
    QAction* mnloadedimage; // "Cropped - Loaded Image"

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    // Reads the colour under the mouse into the swatch (`picktmr2`).
    void pickColourUnderCursor();
    bool follows() const;
    // Its own size: the pane keeps the size it has, beside the list or over it.
    QSize sizeHint() const override;

signals:
    // The user has begun to drag the pane: from now on it stays where it is put.
    void dragStarted();
    void textColourPicked(const QColor& colour);
    void backColourPicked(const QColor& colour);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture();

    QImage picture_;
    QPoint dragStart_;
    bool dragging_ = false;
};

} // namespace glyphscope
