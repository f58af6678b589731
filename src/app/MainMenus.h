#pragma once

class QMenu;
class QMenuBar;
class QWidget;

namespace glyphscope {

struct MainActions;

// The main menu of the main window, built from the shared actions.
void buildMainMenu(const MainActions& actions, QMenuBar* bar);
// The notification-area menu popupminimized: about, -, Exit, Restore, -, capture (default).
QMenu* buildTrayMenu(const MainActions& actions, QWidget* parent);

} // namespace glyphscope
