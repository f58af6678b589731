#include "app/AppIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resource lives in a static library, so it is registered by hand (and outside any
// namespace, as the macro requires).
static void registerIconResource() {
    Q_INIT_RESOURCE(AppIcon);
}

namespace glyphscope {

QIcon appIcon() {
    // The same drawing the desktop's icon theme gets, built into the program.
    registerIconResource();
    QSvgRenderer renderer(QStringLiteral(":/icons/glyphscope.svg"));
    QIcon icon;
    for (int size : {16, 22, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace glyphscope
