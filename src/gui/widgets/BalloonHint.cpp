/*
 * Lays out and paints a balloon in a frameless tooltip window around an anchor point. showBalloon
 * stores the title and text, and layoutFor measures them. layoutFor then picks the side of the
 * anchor that fits on the screen and places the window. It also works out the body, stem, title
 * and text rectangles and the window mask. paintEvent and mousePressEvent only read those results,
 * so layoutFor has to run before the balloon is shown. A single-shot timer hides it after the
 * given timeout.
 */
#include "gui/widgets/BalloonHint.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace glyphscope {

namespace {

constexpr int kMargin = 8;
constexpr int kIconSize = 16;
constexpr int kCloseSize = 14;
constexpr int kStemHeight = 12;
constexpr int kStemWidth = 14;
constexpr int kStemInset = 18; // distance of the stem tip from the balloon's near edge
constexpr int kCornerRadius = 6;

} // namespace

// Shown without activating, so the balloon never takes focus from the window the user is working
// in.
BalloonHint::BalloonHint(QWidget* owner) : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName("BalloonHint");
    icon_ = style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kIconSize, kIconSize);
    hideTimer_.setSingleShot(true);
    connect(&hideTimer_, &QTimer::timeout, this, &BalloonHint::hideBalloon);
}

void BalloonHint::showBalloon(const QPoint& anchor, const QString& title, const QString& text,
                              int timeoutMs) {
    title_ = title;
    text_ = text;
    layoutFor(anchor);
    show();
    raise();
    update();
    if (timeoutMs > 0)
        hideTimer_.start(timeoutMs);
    else
        hideTimer_.stop();
}

void BalloonHint::hideBalloon() {
    hideTimer_.stop();
    hide();
}

QRect BalloonHint::closeBox() const {
    // right() is inclusive, hence the +1: the 14-pixel box ends exactly at the right margin, level
    // with the icon at the top.
    return QRect(body_.right() - kMargin - kCloseSize + 1, body_.top() + kMargin, kCloseSize,
                 kCloseSize);
}

void BalloonHint::layoutFor(const QPoint& anchor) {
    QFont bold = font();
    bold.setBold(true);
    // With the 252-pixel limit: inner width 236, title starts 22 pixels in, and the title may wrap
    // within 236 - 22 - 14 - 4 = 196 pixels, leaving room for the close box.
    const int innerWidth = kMaxWidth - 2 * kMargin;
    const int titleLeft = kIconSize + 6;
    const int titleWidth = innerWidth - titleLeft - kCloseSize - 4;
    // The heights 1000 and 4000 are only roomy limits; the wrap is decided by the width.
    const QRect titleBounds =
        QFontMetrics(bold).boundingRect(QRect(0, 0, titleWidth, 1000), Qt::TextWordWrap, title_);
    const QRect textBounds =
        fontMetrics().boundingRect(QRect(0, 0, innerWidth, 4000), Qt::TextWordWrap, text_);

    const int headerHeight = std::max({kIconSize, kCloseSize, titleBounds.height()});
    // The body shrinks to its content but never past 252: a title 60 wide and text 100 wide give
    // max(22 + 60 + 4 + 14, 100) + 16 = 116.
    const int contentWidth =
        std::max(titleLeft + titleBounds.width() + 4 + kCloseSize, textBounds.width());
    const int bodyWidth = std::min(kMaxWidth, contentWidth + 2 * kMargin);
    const int bodyHeight = kMargin + headerHeight + 4 + textBounds.height() + kMargin;

    const QScreen* screen = QGuiApplication::screenAt(anchor);
    // With no screen at the anchor, a very large area makes the balloon go below and to the right.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
    // Below when stem and body fit above the screen's bottom, else above; right when the body,
    // starting 18 pixels left of the anchor, fits, else it extends to the left.
    const bool below = anchor.y() + kStemHeight + bodyHeight <= area.bottom();
    const bool right = anchor.x() - kStemInset + bodyWidth <= area.right();

    // Either way the stem tip sits 18 pixels in from the body's near edge: to the right, the left
    // edge is 18 left of the anchor; to the left, the right edge is 18 right of it.
    const int left = right ? anchor.x() - kStemInset : anchor.x() + kStemInset - bodyWidth;
    const int top = below ? anchor.y() : anchor.y() - kStemHeight - bodyHeight;
    setGeometry(left, top, bodyWidth, bodyHeight + kStemHeight);

    body_ = QRect(0, below ? kStemHeight : 0, bodyWidth, bodyHeight);
    // The tip in widget coordinates; below and to the right it is (18, 0).
    const QPoint tip = anchor - QPoint(left, top);
    // The stem's base lies one pixel inside the body, so the triangle overlaps the rounded
    // rectangle and the mask has no gap between them.
    const int baseY = below ? body_.top() + 1 : body_.bottom() - 1;
    // The base runs from the tip 14 pixels towards the body's middle: rightwards for a balloon on
    // the right, leftwards for one on the left.
    const int baseX = right ? tip.x() : tip.x() - kStemWidth;
    stem_ = QPolygon({tip, QPoint(baseX, baseY), QPoint(baseX + kStemWidth, baseY)});

    titleRect_ =
        QRect(body_.left() + kMargin + titleLeft, body_.top() + kMargin, titleWidth, headerHeight);
    textRect_ = QRect(body_.left() + kMargin, body_.top() + kMargin + headerHeight + 4, innerWidth,
                      textBounds.height());

    QPainterPath shape;
    shape.addRoundedRect(body_, kCornerRadius, kCornerRadius);
    shape.addPolygon(stem_);
    // The mask limits the window to the balloon's outline, so the corners and the area beside the
    // stem are neither drawn nor take clicks.
    setMask(QRegion(shape.simplified().toFillPolygon().toPolygon()));
}

void BalloonHint::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Inset by half a pixel so the antialiased 1-pixel outline falls inside the mask rather than
    // being cut off at its edge.
    shape.addRoundedRect(QRectF(body_).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                         kCornerRadius);
    shape.addPolygon(stem_);
    shape = shape.simplified();
    painter.setPen(QPen(palette().color(QPalette::ToolTipText), 1));
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.drawPath(shape);

    painter.drawPixmap(body_.left() + kMargin, body_.top() + kMargin, icon_);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawText(titleRect_, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, title_);
    painter.setFont(font());
    painter.drawText(textRect_, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text_);

    const QRect box = closeBox();
    painter.setPen(QPen(palette().color(QPalette::ToolTipText), 1.5));
    // The cross is inset 3 pixels from each corner of the close box.
    painter.drawLine(box.topLeft() + QPoint(3, 3), box.bottomRight() - QPoint(3, 3));
    painter.drawLine(box.topRight() + QPoint(-3, 3), box.bottomLeft() + QPoint(3, -3));
}

void BalloonHint::mousePressEvent(QMouseEvent* event) {
    // Only a press in the close box hides the balloon; presses elsewhere on it do nothing.
    if (closeBox().contains(event->position().toPoint()))
        hideBalloon();
}

} // namespace glyphscope
