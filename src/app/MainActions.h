#pragma once

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;

namespace glyphscope {

// What the enabled state of the actions depends on. The frame knows the page and the about
// box; the pages fill in the state of their own content.
struct ActionInputs {
    int page = 0;
    bool aboutVisible = false;
    bool paneVisible = false;         // floating picture pane of the preview page
    bool previewHasSelection = false; // preview list
    bool defaultImageEmpty = true;
    bool modifiedImageEmpty = true;
    bool croppedListEmpty = true;
    bool modifiedUndoEmpty = true;
    bool matchRowSelected = false;    // match list of the Run page
    bool systemSourceSelected = true; // font source "System"
};

// The main window's actions and the menu items of its main menu and notification-area menu.
// Handlers are connected by the windows that own the work; an item whose work is not there
// does nothing.
struct MainActions {
    QAction* acAbout;
    QAction* acCapture;
    QAction* acRestore;
    QAction* acnames;
    QAction* accustom;
    QAction* acpane;
    QAction* accopy;
    QAction* acSavemdefault;
    QAction* acSaveModified;
    QAction* acSaveCropped;
    QAction* acUndoModified;
    QAction* acviewfont;

    // Menu items that are not actions of the list.
    QAction* Close1;           // File > Close
    QAction* Open1;            // Image > Open
    QAction* Capture1;         // Image > Capture: runs acCapture
    QAction* Sampleimages1;    // Image > Sample images
    QAction* Windowsfonts1;    // Fonts Preview > Windows fonts
    QAction* mnbrowse;         // Fonts Preview > Browse folders
    QAction* mnsubdirs;        // Fonts Preview > Include subdirs (check item)
    QAction* Settings1;        // Options > Settings
    QAction* refreshdatabase1; // Options > Refresh database
    QAction* Exit1;            // notification-area menu: Exit

    explicit MainActions(QWidget* owner);

    void buildMainMenu(QMenuBar* bar) const;
    // The notification-area menu popupminimized: about, -, Exit, Restore, -, capture (default).
    QMenu* buildTrayMenu(QWidget* parent) const;

    // Applies the enabling rules to every action.
    void update(const ActionInputs& inputs) const;
};

} // namespace glyphscope
