/*
 * Tracks the widget under the mouse with an application-wide event filter and resolves its hint
 * lazily, just before the event loop waits, so a burst of Enter and Leave events costs one lookup.
 * The filter only records the widget and sets dirty_. resolveHint() then walks to the hint and
 * emits hintChanged only when the text differs. The same filter turns ToolTip events into
 * balloons, and hides the balloon on a click, a key, the wheel, or when its owner is left.
 */
#include "app/HintDispatcher.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QHelpEvent>

namespace glyphscope {

// The walk checks the window itself and then stops, so a dialog's widgets never take the main
// window's hints; a null widget or a chain without tool tips gives an empty string.
QString hintOf(const QWidget* widget) {
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
        if (!widget->toolTip().isEmpty())
            return widget->toolTip();
    return {};
}

HintDispatcher::HintDispatcher(QObject* parent) : QObject(parent) {
    // The destructor removes the filter again, so the application stops calling into this object
    // once it is gone.
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &HintDispatcher::resolveHint);
}

HintDispatcher::~HintDispatcher() {
    qApp->removeEventFilter(this);
}

void HintDispatcher::setBalloonHints(bool on) {
    balloonHints_ = on;
    if (!on)
        balloon_.hideBalloon();
}

void HintDispatcher::resolveHint() {
    if (!dirty_)
        return;
    dirty_ = false;
    const QString hint = hintOf(underMouse_);
    if (hint != hint_) {
        hint_ = hint;
        emit hintChanged(hint_);
    }
}

bool HintDispatcher::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        // Enter reaches the parents first, so the last one names the widget under the mouse.
        if (watched->isWidgetType()) {
            // underMouse_ is a QPointer, so a widget deleted before the next idle time resolves to
            // null and gives an empty hint.
            underMouse_ = static_cast<QWidget*>(watched);
            dirty_ = true;
        }
        break;
    case QEvent::Leave:
        // Back to the parent, unless a sibling's Enter follows.
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            underMouse_ = widget->isWindow() ? nullptr : widget->parentWidget();
            dirty_ = true;
            if (widget == balloonOwner_)
                balloon_.hideBalloon();
        }
        break;
    case QEvent::ToolTipChange:
        dirty_ = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        if (balloonOwner_)
            balloon_.hideBalloon();
        balloonOwner_ = nullptr;
        break;
    case QEvent::ToolTip: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!balloonHints_ || !widget || widget->toolTip().isEmpty())
            break; // a parent's hint or the plain tool tip takes it
        const QPoint cursor = static_cast<QHelpEvent*>(event)->globalPos();
        // The balloon sits 2 pixels right of and 18 pixels below the cursor; returning true
        // consumes the event, so no plain tool tip appears as well.
        balloon_.showBalloon(cursor + QPoint(2, 18), BalloonHint::kDefaultTitle, widget->toolTip(),
                             kBalloonTimeoutMs);
        balloonOwner_ = widget;
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace glyphscope
