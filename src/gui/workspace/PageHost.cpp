/*
 * Non-virtual helpers that turn a control or a message id into calls to the host's virtual balloon
 * and note methods.
 */
#include "gui/workspace/PageHost.h"

#include "gui/widgets/MessageBoxes.h"

#include <QWidget>

namespace glyphscope {

void PageHost::showBalloonAt(const QWidget* control, const QString& title, const QString& text,
                             int ms) {
    // The anchor is the middle of the control's bottom edge in global coordinates; an 80×24
    // control uses its local point (40, 24).
    showBalloon(control->mapToGlobal(QPoint(control->width() / 2, control->height())), title, text,
                ms);
}

void PageHost::showBalloonAt(const QWidget* control, MessageId id, int ms,
                             const QStringList& values) {
    showBalloonAt(control, balloonTitle(id), messageString(id, values), ms);
}

void PageHost::showMessageNote(MessageId id, int ms) {
    showNote(balloonTitle(id), messageString(id), ms);
}

} // namespace glyphscope
