/*
 * Draws the floating magnifier. magnifiedView works out, from the cursor, the picture label's size
 * and the zoom position, which screen rectangle to copy and where to draw the cross. While the
 * panel is shown, timerzoom drives tick, which copies that rectangle from the screen or else from
 * the window source, scales it onto the label, draws the cross and stores the colour under the
 * cursor in MemPix for the strip to paint. showAt and follow place the panel beside the cursor and
 * start the timer; hideMagnifier stops it.
 */
#include "gui/imaging/Magnifier.h"

#include "platform/ScreenReader.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSizeGrip>
#include <QVBoxLayout>
#include <cmath>

namespace glyphscope {

namespace {

constexpr QSize kInitialPictureSize(176, 176);
constexpr int kStripHeight = 13;

// The strip under the magnified picture: the colour under the cursor with its RGB values.
class ColourStrip : public QWidget {
public:
    explicit ColourStrip(const QColor& colour, QWidget* parent) : QWidget(parent), colour_(colour) {
        setObjectName("pb");
        setFixedHeight(kStripHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The text uses the fill's contrast colour, so it stays legible on any colour.
        painter.fillRect(rect(), colour_);
        painter.setPen(ContrastColor(colour_));
        QFont font = painter.font();
        font.setPixelSize(kStripHeight - 2);
        painter.setFont(font);
        const QString text =
            QString("RGB %1,%2,%3").arg(colour_.red()).arg(colour_.green()).arg(colour_.blue());
        // The text starts 10 px left of the strip's first third: at 180 px wide, x = 50.
        painter.drawText(QRect(width() / 3 - 10, 0, width(), height()),
                         Qt::AlignLeft | Qt::AlignTop, text);
    }

private:
    // A reference to the magnifier's MemPix, so each paint shows the colour the last tick stored
    // and tick only has to call update.
    const QColor& colour_;
};

int roundHalfEven(double v) {
    // Under the default rounding mode, halves go to the even neighbour: 44.5 gives 44 and 45.5
    // gives 46.
    return int(std::nearbyint(v));
}

} // namespace

QColor ContrastColor(const QColor& c) {
    // (128,128,128) sums to 384 and gets white; (129,128,128) gets black.
    return c.red() + c.green() + c.blue() <= 384 ? QColor(Qt::white) : QColor(Qt::black);
}

MagnifiedView magnifiedView(const QPoint& cursor, const QSize& imageSize, int zoomPosition,
                            const QRect& screen) {
    // The picture shows 2e picture pixels per screen pixel. Positions 2 and 3 give e = 1, and 4
    // gives e = 2.
    const int e = std::max(1, zoomPosition / 2);
    const int halfWidth = roundHalfEven(double(imageSize.width()) / (4 * e));
    const int halfHeight = roundHalfEven(double(imageSize.height()) / (4 * e));
    QRect source(QPoint(cursor.x() - halfWidth, cursor.y() - halfHeight),
                 QPoint(cursor.x() + halfWidth, cursor.y() + halfHeight));
    // Two inclusive corners make the rectangle one pixel too wide and too tall, so the size is set
    // to twice the half extents: 88 by 88 for a 176 px label at e = 1.
    source.setSize(QSize(2 * halfWidth, 2 * halfHeight));
    // The rectangle is shifted, not cropped, so its size and scale hold at a screen edge. For a
    // cursor at x 10 on a screen starting at 0, left becomes 0 and cx below is 20 instead of 88.
    if (source.left() < screen.left())
        source.moveLeft(screen.left());
    else if (source.right() > screen.right())
        source.moveRight(screen.right());
    if (source.top() < screen.top())
        source.moveTop(screen.top());
    else if (source.bottom() > screen.bottom())
        source.moveBottom(screen.bottom());

    const int dx = cursor.x() - source.left();
    const int dy = cursor.y() - source.top();
    const int cx = 2 * e * dx;
    const int cy = 2 * e * dy + e;
    // The arms reach a sixteenth of the picture each way: 11 px for 176.
    const int armX = imageSize.width() / 16;
    const int armY = imageSize.height() / 16;
    return {source, QLine(cx - armX, cy, cx + armX, cy), QLine(cx, cy - armY, cx, cy + armY)};
}

Magnifier::Magnifier(QWidget* window, std::function<int()> zoomPosition,
                     std::function<QImage(const QRect&)> windowSource)
    : QFrame(window), zoomPosition_(std::move(zoomPosition)),
      windowSource_(std::move(windowSource)) {
    setObjectName("pan1");
    setToolTip("Click on image with left mouse button to change font samlple color, right click "
               "to change background color");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setMinimumSize(100, 150);

    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setMinimumSize(1, 1);
    // With an Ignored policy, the pixmap set by each tick cannot push the panel larger; tick
    // scales to whatever size the layout gives.
    Image2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Presses on the picture and on the strip fall through to the frame, whose mouse handlers drag
    // the panel.
    Image2->setAttribute(Qt::WA_TransparentForMouseEvents);
    pb = new ColourStrip(MemPix, this);
    pb->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(Image2, 1);
    layout->addWidget(pb);
    layout->addWidget(new QSizeGrip(this), 0, Qt::AlignRight | Qt::AlignBottom);
    // The 4 covers the 2 px margins on both sides; the height adds the strip and room for the
    // grip.
    resize(kInitialPictureSize.width() + 4, kInitialPictureSize.height() + kStripHeight + 20);

    timerzoom = new QTimer(this);
    timerzoom->setObjectName("timerzoom");
    timerzoom->setInterval(kTickMs);
    connect(timerzoom, &QTimer::timeout, this, &Magnifier::tick);
    hide();
}

int Magnifier::halfExtent() const {
    // A quarter of the picture's larger side plus 4, which is 48 px for 176, is the gap between
    // the cursor and the panel.
    return std::max(Image2->width(), Image2->height()) / 4 + 4;
}

void Magnifier::showAt(const QPoint& globalCursor) {
    show();
    raise();
    follow(globalCursor);
}

void Magnifier::follow(const QPoint& globalCursor) {
    // A hidden panel is not moved and its timer stops, so follow alone never brings it back.
    if (isHidden()) {
        timerzoom->stop();
        return;
    }
    // Beside the cursor rather than on it, so that the panel never covers the spot it shows;
    // on the other side of the cursor when there is no room within the window.
    const QWidget* window = parentWidget();
    const QPoint cursor = window->mapFromGlobal(globalCursor);
    const int offset = halfExtent();
    QPoint topLeft = cursor + QPoint(offset, offset);
    // If the panel overflows on the right, it goes left of the cursor, at cursor − offset − width,
    // clamped at 0.
    if (topLeft.x() + width() > window->width())
        topLeft.setX(std::max(0, cursor.x() - offset - width()));
    if (topLeft.y() + height() > window->height())
        topLeft.setY(std::max(0, cursor.y() - offset - height()));
    move(topLeft);
    timerzoom->start();
}

void Magnifier::hideMagnifier() {
    hide();
    timerzoom->stop();
}

QImage Magnifier::sourcePixels(const QRect& rect) const {
    if (screen::canRead()) {
        if (const auto pixels = screen::grab(rect.x(), rect.y(), rect.width(), rect.height()))
            return QImage(reinterpret_cast<const uchar*>(pixels->argb.data()), pixels->width,
                          pixels->height, QImage::Format_RGB32)
                .copy();
    }
    return windowSource_(rect);
}

void Magnifier::tick() {
    const QWidget* window = parentWidget()->window();
    if (window->isMinimized() || isHidden())
        return;
    const QPoint cursor = QCursor::pos();
    // While the cursor is on the panel, the picture is left as it was; otherwise the panel would
    // copy itself.
    const QRect own = QRect(mapToGlobal(QPoint(5, 5)), mapToGlobal(rect().bottomRight()));
    if (own.contains(cursor))
        return;
    const QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QSize size = Image2->size();
    const MagnifiedView view =
        magnifiedView(cursor, size, zoomPosition_(), screen ? screen->geometry() : QRect());
    const QImage source = sourcePixels(view.source);
    // If nothing could be read, the last picture and colour stay.
    if (source.isNull())
        return;

    const QPoint under = cursor - view.source.topLeft();
    // Clamping can leave the cursor outside the copied rectangle, in which case white is used.
    MemPix = source.valid(under) ? QColor(source.pixel(under)) : QColor(Qt::white);
    // Fast transformation keeps each screen pixel a sharp block.
    QImage magnified = source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter painter(&magnified);
    painter.setPen(ContrastColor(MemPix));
    painter.drawLine(view.horizontal);
    painter.drawLine(view.vertical);
    painter.end();
    Image2->setPixmap(QPixmap::fromImage(magnified));
    pb->update();
}

void Magnifier::mousePressEvent(QMouseEvent* event) {
    dragOffset_ = event->position().toPoint();
}

void Magnifier::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        move(mapToParent(event->position().toPoint() - dragOffset_));
}

} // namespace glyphscope
