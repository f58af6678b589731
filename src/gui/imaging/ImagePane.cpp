/*
 * Builds one picture pane: a caption line above a scroll area whose viewport shows the picture at
 * its own size over a hatched fill, and reports mouse moves over that viewport as
 * backgroundHovered.
 */
#include "gui/imaging/ImagePane.h"

#include "gui/widgets/PictureView.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace glyphscope {

ImagePane::ImagePane(const QString& pictureName, const QString& pictureHint, QWidget* parent)
    : QWidget(parent) {
    auto* caption = new QLabel("Left click on image - grab character, right click- zoom", this);
    picture_ = new PictureView;
    picture_->setObjectName(pictureName);
    picture_->setToolTip(pictureHint);

    scroll_ = new QScrollArea(this);
    scroll_->setWidget(picture_);
    // Not resizable, so the picture keeps its own size and the area scrolls instead of stretching
    // it.
    scroll_->setWidgetResizable(false);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette hatched = scroll_->viewport()->palette();
    hatched.setBrush(QPalette::Window, QBrush(QColor(170, 178, 189), Qt::DiagCrossPattern));
    scroll_->viewport()->setPalette(hatched);
    scroll_->viewport()->setAutoFillBackground(true);
    // Without tracking, the viewport gets move events only while a button is held, and the filter
    // below would rarely fire.
    scroll_->viewport()->setMouseTracking(true);
    scroll_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(caption);
    layout->addWidget(scroll_, 1);
}

bool ImagePane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::MouseMove)
        emit backgroundHovered();
    // The event is passed on, not consumed, so the viewport still handles every move.
    return QWidget::eventFilter(watched, event);
}

} // namespace glyphscope
