#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

class QMenu;
class QWidget;

namespace glyphscope {

// The notification-area icon "Glyphscope" of the main window. While active, minimising the
// window hides it behind the icon. A single click opens the icon's menu and, once the menu
// has closed, shows the window again if it was hidden or minimised, or minimises it; a right
// click opens the same menu; a double click restores the window. Where the desktop has no
// notification area the icon never shows and minimising just minimises.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(QWidget& window, QMenu* menu);

    void setActive(bool active);
    bool isActive() const { return active_; }
    // Whether minimising should hide the window: active and a notification area exists.
    bool hidesOnMinimize() const;

    // Shows the window from the icon or the task bar, in its state before minimising.
    void restoreWindow();

private:
    void activated(QSystemTrayIcon::ActivationReason reason);
    void singleClick();

    QWidget& window_;
    QMenu* menu_;
    QSystemTrayIcon icon_;
    QTimer singleClickTimer_; // waits out the double-click time after a first click
    bool active_ = false;
};

} // namespace glyphscope
