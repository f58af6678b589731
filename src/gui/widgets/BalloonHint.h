#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace glyphscope {

// A hint balloon: the information icon, a bold title, a close box and the text wrapped to
// at most 252 pixels in all, with a stem pointing at the place it explains. It serves as the
// application's hint window and for the balloons other windows show at their controls. It
// appears at once (no animation) and takes no focus.
class BalloonHint : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 252;
    static inline const QString kDefaultTitle = QStringLiteral("Glyphscope");

    explicit BalloonHint(QWidget* owner = nullptr);

    // Shows the balloon with its stem tip at anchor (global coordinates), above the anchor
    // when there is no room below. timeoutMs 0 keeps it until hidden or closed.
    void showBalloon(const QPoint& anchor, const QString& title, const QString& text,
                     int timeoutMs = 0);
    void hideBalloon();

    QString title() const { return title_; }
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layoutFor(const QPoint& anchor);
    QRect closeBox() const;

    QString title_;
    QString text_;
    QPixmap icon_;
    QTimer hideTimer_;
    QRect body_;    // the balloon without its stem, in widget coordinates
    QPolygon stem_; // triangle from the body to the anchor
    QRect titleRect_;
    QRect textRect_;
};

} // namespace glyphscope
