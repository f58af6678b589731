#pragma once

class QAction;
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
    bool matchRowSelected = false; // match list of the Run page
};

// The main window's actions: the items of its main menu and notification-area menu. The frame
// builds the menus from them; handlers are connected by the pages and windows that own the
// work.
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
    QAction* acIdentify; // clean, read and search the picture in one step
    QAction* acPaste;    // a picture from the clipboard, opened as "Open" opens a file

    // Menu items that are not actions of the list.
    QAction* Close1;           // File > Close
    QAction* Open1;            // Image > Open
    QAction* Capture1;         // Image > Capture: runs acCapture
    QAction* Sampleimages1;    // Image > Sample images
    QAction* Windowsfonts1;    // Fonts Preview > System fonts
    QAction* mnbrowse;         // Fonts Preview > Browse folders
    QAction* mnsubdirs;        // Fonts Preview > Include subdirs (check item)
    QAction* Settings1;        // Options > Settings
    QAction* refreshdatabase1; // Options > Refresh database
    QAction* Exit1;            // notification-area menu: Exit

    explicit MainActions(QWidget* owner);

    // Applies the enabling rules to every action; an action that nothing handles yet stays
    // disabled.
    void update(const ActionInputs& inputs) const;
};

} // namespace glyphscope
