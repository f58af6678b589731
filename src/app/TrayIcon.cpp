/*
 * Puts the main window's icon and context menu in the notification area and turns clicks on it
 * into restoring or minimizing the window. A single click only starts a timer lasting the
 * double-click interval. A double click in that time cancels it and restores the window. Otherwise
 * the menu pops up at the cursor, and after it closes the window is toggled between restored and
 * minimized.
 */
#include "app/TrayIcon.h"

#include "app/AppIcon.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QWidget>

namespace glyphscope {

TrayIcon::TrayIcon(QWidget& window, QMenu* menu)
    : QObject(&window), window_(window), menu_(menu), icon_(appIcon()) {
    setObjectName("Tray");
    icon_.setToolTip("Glyphscope");
    icon_.setContextMenu(menu_);
    singleClickTimer_.setSingleShot(true);
    connect(&singleClickTimer_, &QTimer::timeout, this, &TrayIcon::singleClick);
    connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::activated);
}

void TrayIcon::setActive(bool active) {
    active_ = active;
    icon_.setVisible(active);
}

bool TrayIcon::hidesOnMinimize() const {
    // Hiding on minimize also needs a system tray to exist, since otherwise the hidden window
    // would have no icon to bring it back.
    return active_ && QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::restoreWindow() {
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
    window_.show();
    window_.raise();
    window_.activateWindow();
}

void TrayIcon::activated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        singleClickTimer_.start(QApplication::doubleClickInterval());
        break;
    case QSystemTrayIcon::DoubleClick:
        singleClickTimer_.stop();
        restoreWindow();
        break;
    default: // the context menu opens by itself
        break;
    }
}

void TrayIcon::singleClick() {
    // exec() blocks until the menu closes; only then is the window toggled.
    menu_->exec(QCursor::pos());
    if (window_.isHidden() || window_.isMinimized())
        restoreWindow();
    else
        window_.showMinimized();
}

} // namespace glyphscope
