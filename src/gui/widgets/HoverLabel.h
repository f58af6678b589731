#pragma once

#include <QColor>
#include <QLabel>

namespace glyphscope {

// A label that acts as a link: one colour and style while the mouse is over it, another
// otherwise, and a clicked() signal.
class HoverLabel : public QLabel {
    Q_OBJECT
public:
    struct Look {
        QColor colour;
        bool bold = false;
        bool underline = false;
    };

    HoverLabel(const QString& text, Look plain, Look hover, QWidget* parent = nullptr);

    bool isHovered() const { return hovered_; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void apply(const Look& look);

    Look plain_;
    Look hover_;
    bool hovered_ = false;
};

// The grey of the link labels, RGB(93, 103, 107).
inline const QColor kLinkGrey(93, 103, 107);

} // namespace glyphscope
