#include "gui/workspace/PageHost.h"

#include <QWidget>

namespace glyphscope {

void PageHost::showBalloonAt(const QWidget* control, const QString& title, const QString& text,
                             int ms) {
    showBalloon(control->mapToGlobal(QPoint(control->width() / 2, control->height())), title, text,
                ms);
}

} // namespace glyphscope
