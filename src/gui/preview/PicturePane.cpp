/*
 * Builds a movable, resizable frame that shows one reference picture under a title, with a strip
 * of small buttons, a colour swatch and a size grip on the right. The picture is kept unscaled in
 * picture_ and refitted to the label on every set and resize. An event filter on the picture and
 * the title turns a left press and move into dragging the whole pane. A press on the picture also
 * emits the swatch colour as text or background colour. pickColourUnderCursor fills the swatch
 * from the screen, or from the shown picture where the screen cannot be read.
 */
#include "gui/preview/PicturePane.h"

#include "gui/widgets/ColourSwatch.h"
#include "gui/widgets/MessageBoxes.h"
#include "platform/ScreenReader.h"

#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSizeGrip>
#include <QToolButton>
#include <QVBoxLayout>

namespace glyphscope {

namespace {

// Side of every strip control, so the strip is one button wide.
constexpr int kStripWidth = 22;

QToolButton* stripButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setFixedSize(kStripWidth, kStripWidth);
    button->setAutoRaise(true);
    return button;
}

} // namespace

PicturePane::PicturePane(QWidget* parent) : QFrame(parent) {
    setObjectName("pan");
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setMinimumSize(kMinimumSize);
    // The start size sticks, because sizeHint returns the current size.
    resize(kStartSize);
    setCursor(Qt::SizeAllCursor);

    immove = new QLabel(this);
    immove->setObjectName("immove");
    immove->setAlignment(Qt::AlignCenter);
    // A 1x1 minimum lets the label shrink below its pixmap, so the shown picture does not stop the
    // pane from getting smaller.
    immove->setMinimumSize(1, 1);
    immove->installEventFilter(this);
    // The title says what the pane is and is where it is dragged from.
    lbmove = new QLabel(messageString(MessageId::PicturePaneTitle), this);
    lbmove->setObjectName("lbmove");
    lbmove->setToolTip(messageString(MessageId::PicturePaneMoveHint));
    lbmove->setAlignment(Qt::AlignCenter);
    lbmove->setMargin(2);
    QFont bold = lbmove->font();
    bold.setBold(true);
    lbmove->setFont(bold);
    lbmove->setAutoFillBackground(true);
    QPalette titleColours = lbmove->palette();
    titleColours.setColor(QPalette::Window, QColor(225, 228, 234));
    lbmove->setPalette(titleColours);
    lbmove->installEventFilter(this);

    Panel10 = stripButton("Panel10", "X", this);
    btnmove = stripButton("btnmove", QString::fromUtf8("\u2194"), this);
    // Its checked state is what follows() reports.
    btnmove->setCheckable(true);
    btnmove->setToolTip("The panel follows the mouse over the list (hold Ctrl to stop it)");
    imimages = stripButton("imimages", QString::fromUtf8("\u25A4"), this);
    imimages->setToolTip("Picture");
    Magpnl2 = new ColourSwatch(this);
    Magpnl2->setObjectName("Magpnl2");
    Magpnl2->setFixedSize(kStripWidth, kStripWidth);
    Magpnl2->setToolTip("Colour under the mouse: click the picture with the left button for "
                        "the text colour, with the right button for the background");

    popimages = new QMenu(this);
    popimages->setObjectName("popimages");
    mnloadfile = popimages->addAction("Load from file");
    mncroppedchar = popimages->addAction("Cropped Character");
    mnloadedimage = popimages->addAction("Cropped - Loaded Image");
    // The menu opens under the button's bottom-left corner.
    connect(imimages, &QToolButton::clicked, this,
            [this] { popimages->popup(imimages->mapToGlobal(QPoint(0, imimages->height()))); });
    // The close box only hides the pane, so its picture and position remain for the next show.
    connect(Panel10, &QToolButton::clicked, this, &QWidget::hide);

    auto* strip = new QVBoxLayout;
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(1);
    // Cast to QWidget* so the different pointer types form one initializer list.
    for (QWidget* control : {static_cast<QWidget*>(Panel10), static_cast<QWidget*>(btnmove),
                             static_cast<QWidget*>(imimages), static_cast<QWidget*>(Magpnl2)})
        strip->addWidget(control);
    // The stretch pushes the size grip down to the bottom corner.
    strip->addStretch();
    strip->addWidget(new QSizeGrip(this), 0, Qt::AlignRight | Qt::AlignBottom);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    // The title spans both columns, and row 1 takes all extra height, so the picture grows with
    // the pane.
    layout->addWidget(lbmove, 0, 0, 1, 2);
    layout->addWidget(immove, 1, 0);
    layout->addLayout(strip, 1, 1);
    layout->setRowStretch(1, 1);
}

QSize PicturePane::sizeHint() const {
    return size();
}

void PicturePane::setPicture(const QImage& picture) {
    picture_ = picture;
    showPicture();
}

// A picture larger than the label is shrunk to fit, keeping its aspect ratio; a smaller one is
// shown at its own size, never enlarged. E.g. 400x200 in a 200x150 label shows at 200x100.
void PicturePane::showPicture() {
    if (picture_.isNull()) {
        immove->clear();
        return;
    }
    const QSize room = immove->size();
    QImage shown = picture_;
    if (shown.width() > room.width() || shown.height() > room.height())
        shown = shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    immove->setPixmap(QPixmap::fromImage(shown));
}

void PicturePane::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The fitted copy is made again from picture_ at each resize, so shrinking and growing never
    // lose detail.
    showPicture();
}

bool PicturePane::follows() const {
    return btnmove->isChecked();
}

void PicturePane::pickColourUnderCursor() {
    const QPoint cursor = QCursor::pos();
    // When the screen can be read, only the pixel under the cursor is used; if the grab gives
    // nothing, the swatch stays unchanged and the picture is not consulted.
    if (screen::canRead()) {
        if (const auto pixels = screen::grab(cursor.x(), cursor.y(), 1, 1);
            pixels && !pixels->argb.empty())
            Magpnl2->setColour(QColor::fromRgb(pixels->argb.front()));
        return;
    }
    // Where the screen cannot be read, the picture under the cursor is what it would show.
    const QPoint local = immove->mapFromGlobal(cursor);
    const QPixmap shown = immove->pixmap();
    if (shown.isNull() || !immove->rect().contains(local))
        return;
    // The label centres its pixmap, so half the spare room is the pixmap's offset: a 200x100
    // pixmap in a 200x150 label starts 25 pixels down, and a cursor at local (10, 30) reads pixel
    // (10, 5).
    const QPoint offset((immove->width() - shown.width()) / 2,
                        (immove->height() - shown.height()) / 2);
    const QPoint at = local - offset;
    // Points in the empty margins around the pixmap leave the swatch unchanged.
    if (QRect(QPoint(), shown.size()).contains(at))
        Magpnl2->setColour(shown.toImage().pixelColor(at));
}

bool PicturePane::eventFilter(QObject* watched, QEvent* event) {
    if (watched != immove && watched != lbmove)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        // The colour sent is whatever the swatch last held from pickColourUnderCursor, not the
        // pixel under the click.
        if (watched == immove && press->button() == Qt::LeftButton)
            emit textColourPicked(Magpnl2->colour());
        else if (watched == immove && press->button() == Qt::RightButton)
            emit backColourPicked(Magpnl2->colour());
        // Only the left button drags; keeping the difference between the global cursor and the
        // pane's position makes each move shift the pane by the cursor's travel, without a jump.
        if (press->button() == Qt::LeftButton) {
            dragging_ = true;
            dragStart_ = press->globalPosition().toPoint() - pos();
        }
        // Every press on these two labels is consumed, whatever the button.
        return true;
    }
    case QEvent::MouseMove:
        if (dragging_) {
            const auto* move = static_cast<QMouseEvent*>(event);
            // Emitted on every move while dragging, not only the first.
            emit dragStarted();
            // this-> is needed because the local name move hides the member function.
            this->move(move->globalPosition().toPoint() - dragStart_);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // Releasing ends the drag; the event is still passed on.
        dragging_ = false;
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace glyphscope
