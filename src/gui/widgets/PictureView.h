#pragma once

#include "engine/imaging/Bitmap.h"

#include <QImage>
#include <QWidget>

namespace glyphscope {

// An image control that sizes itself to its picture (control coordinates are picture
// coordinates) and reports the mouse on it. The release of a button is reported even while
// the control is disabled: a grab disables the control on the press and the release ends it.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    void setPicture(const Bitmap& bitmap);
    const QImage& picture() const { return image_; }

    QSize sizeHint() const override { return image_.size(); }

signals:
    void pressed(Qt::MouseButton button, const QPoint& position, const QPoint& globalPosition);
    void released(Qt::MouseButton button);
    void moved(const QPoint& position, const QPoint& globalPosition);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

} // namespace glyphscope
