/*
 * Shows a picture in a scroll area at a zoom set by a slider and keeps a swatch showing the colour
 * under the mouse cursor. The slider, the percent button and setPicture all end in
 * TrackBar1Change, which resizes the label; the label scales its pixmap to that size. The swatch
 * changes only when pickColourUnderCursor is called from outside. A click on the picture emits the
 * swatch's current colour, not the pixel under the click.
 */
#include "gui/matching/CompareImagePanel.h"

#include "engine/imaging/Arithmetic.h"
#include "gui/widgets/ColourSwatch.h"
#include "platform/ScreenReader.h"

#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <algorithm>

namespace glyphscope {

CompareImagePanel::CompareImagePanel(QWidget* parent) : QWidget(parent) {
    setObjectName("CompareImage");
    imgcompare = new QLabel;
    imgcompare->setObjectName("imgcompare");
    imgcompare->setScaledContents(true);
    imgcompare->setToolTip("Click on image with left mouse button to change font samlple color, "
                           "right click to change background color");
    imgcompare->setCursor(Qt::CrossCursor);
    // The panel watches the label's mouse presses so that clicks on the picture become colour
    // signals.
    imgcompare->installEventFilter(this);
    area = new QScrollArea(this);
    area->setObjectName("imgcompareArea");
    area->setWidget(imgcompare);
    // Not resizable: the label keeps the size the zoom gives it, and the area scrolls when that is
    // larger than the view.
    area->setWidgetResizable(false);
    area->setAlignment(Qt::AlignCenter);
    area->setMinimumHeight(120);

    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName("TrackBar1");
    TrackBar1->setRange(kZoomMin, kZoomMax);
    TrackBar1->setValue(100);
    TrackBar1->setToolTip("100%");
    connect(TrackBar1, &QSlider::valueChanged, this, &CompareImagePanel::TrackBar1Change);
    PercentItem = new QPushButton("100%", this);
    PercentItem->setObjectName("PercentItem");
    PercentItem->setToolTip("Restore Oroginal size");
    connect(PercentItem, &QPushButton::clicked, this, &CompareImagePanel::PercentItemClick);
    MagPnl = new ColourSwatch(this);
    MagPnl->setObjectName("MagPnl");
    MagPnl->setToolTip("Color under mouse cursor");

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area, 0, 0, 1, 3);
    layout->addWidget(TrackBar1, 1, 0);
    layout->addWidget(PercentItem, 1, 1);
    layout->addWidget(MagPnl, 1, 2);
    // The value was set before the connect, so no valueChanged arrived; with no picture yet the
    // label becomes 1 x 1.
    TrackBar1Change(TrackBar1->value());
}

void CompareImagePanel::setPicture(const QImage& picture) {
    picture_ = picture;
    imgcompare->setPixmap(QPixmap::fromImage(picture_));
    // A new picture keeps the current zoom, sized to its own dimensions.
    TrackBar1Change(TrackBar1->value());
}

void CompareImagePanel::PercentItemClick() {
    TrackBar1->setValue(100);
    // setValue emits nothing when the slider is already at 100, so the zoom is applied directly as
    // well.
    TrackBar1Change(100);
}

void CompareImagePanel::TrackBar1Change(int percent) {
    const QString text = QString::number(percent) + "%";
    TrackBar1->setToolTip(text);
    PercentItem->setText(text);
    const auto scaled = [percent](int length) {
        // For example, 200 pixels at 150 % give 300; 4 pixels at 10 % give 0.4, which rounds to 0
        // and is raised to 1, so the label never has a zero side.
        return std::max(1, int(roundHalfEven(length * percent / 100.0)));
    };
    imgcompare->resize(scaled(picture_.width()), scaled(picture_.height()));
}

std::optional<QColor> CompareImagePanel::colourUnderCursor() const {
    const QPoint cursor = QCursor::pos();
    // When the screen can be read, the one pixel at the global cursor position is used; a failed
    // or empty grab gives no colour rather than falling back to the picture.
    if (screen::canRead()) {
        const auto pixels = screen::grab(cursor.x(), cursor.y(), 1, 1);
        if (!pixels || pixels->argb.empty())
            return std::nullopt;
        return QColor::fromRgb(pixels->argb.front());
    }
    // Where the screen cannot be read, the picture under the cursor is what the screen would
    // show there; elsewhere nothing is known.
    const QPoint local = imgcompare->mapFromGlobal(cursor);
    if (picture_.isNull() || !imgcompare->isVisible() || !imgcompare->rect().contains(local))
        return std::nullopt;
    // Label coordinates are scaled to picture pixels. For example, a 200-wide picture shown 300
    // wide maps x 299 to 299*200/300 = 199; since the label's rect contains the point, x stays
    // below the picture width.
    const int x = local.x() * picture_.width() / imgcompare->width();
    const int y = local.y() * picture_.height() / imgcompare->height();
    return picture_.pixelColor(x, y);
}

void CompareImagePanel::pickColourUnderCursor() {
    // With no colour known, the swatch keeps the last one it took.
    if (const auto colour = colourUnderCursor())
        MagPnl->setColour(*colour);
}

bool CompareImagePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgcompare && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // Other buttons emit nothing.
        if (press->button() == Qt::LeftButton)
            emit textColourPicked(MagPnl->colour());
        else if (press->button() == Qt::RightButton)
            emit backColourPicked(MagPnl->colour());
    }
    // The press is not swallowed: the base filter's result passes it on to the label.
    return QWidget::eventFilter(watched, event);
}

} // namespace glyphscope
