#pragma once

#include <QWidget>

class QScrollArea;

namespace glyphscope {

class PictureView;

// One of the two picture panes of the image page: its caption over the picture, which sits
// at the top left of a hatched background and scrolls when larger than the pane.
class ImagePane : public QWidget {
    Q_OBJECT
public:
    ImagePane(const QString& pictureName, const QString& pictureHint, QWidget* parent = nullptr);

    PictureView* picture() const { return picture_; }

signals:
    // The mouse moved over the hatched background beside the picture.
    void backgroundHovered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* scroll_;
    PictureView* picture_;
};

} // namespace glyphscope
