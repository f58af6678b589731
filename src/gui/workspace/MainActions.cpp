/*
 * Creates the main window's named actions and turns them on or off from a snapshot of window
 * state. Each action is a WorkAction added to the owner widget. enable turns an action on only
 * when the state allows it and something besides its menus and tool buttons is connected to it, so
 * windows must connect their handlers before update is called. Capture1 forwards its trigger to
 * acCapture instead of having a handler of its own.
 */
#include "gui/workspace/MainActions.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QWidget>

namespace glyphscope {

namespace {

// An action that can tell whether anything does its work yet. The menus and tool buttons that
// show an action connect to its signals only to pass the click on; a handler is any other
// connection. Until a window connects one, the action is disabled: a menu item that silently
// does nothing tells the user nothing.
class WorkAction : public QAction {
public:
    using QAction::QAction;
    // Counts each menu or tool button the action is associated with as one expected connection.
    // Example: an action in one menu and one tool button has shownBy 2, and with two triggered
    // receivers it has no handler; a window's own connection makes three, which exceeds two.
    bool hasHandler() const {
        int shownBy = 0;
        for (QObject* object : associatedObjects())
            shownBy += qobject_cast<QMenu*>(object) || qobject_cast<QToolButton*>(object);
        return receivers(SIGNAL(triggered(bool))) + receivers(SIGNAL(toggled(bool))) > shownBy;
    }
};

// The static_cast relies on the action coming from action() below, which creates every action as a
// WorkAction.
bool handled(const QAction* action) {
    return static_cast<const WorkAction*>(action)->hasHandler();
}

void enable(QAction* action, bool enabled) {
    // An action with no handler stays disabled even when the state asks for it to be enabled.
    action->setEnabled(enabled && handled(action));
}

QAction* action(QWidget* owner, const char* name, const QString& caption,
                const QKeySequence& shortcut = {}) {
    auto* a = new WorkAction(caption, owner);
    a->setObjectName(name);
    // An empty sequence leaves the action without a shortcut.
    a->setShortcut(shortcut);
    // The window's shortcuts work wherever the focus is inside it.
    a->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(a);
    return a;
}

QAction* checkAction(QWidget* owner, const char* name, const QString& caption,
                     const QKeySequence& shortcut = {}) {
    QAction* a = action(owner, name, caption, shortcut);
    a->setCheckable(true);
    return a;
}

} // namespace

MainActions::MainActions(QWidget* owner)
    : acAbout(action(owner, "acAbout", "About")),
      acCapture(action(owner, "acCapture", "Capture Image")),
      acRestore(action(owner, "acRestore", "Restore")),
      acnames(checkAction(owner, "acnames", "Font names", QKeySequence("Ctrl+F"))),
      accustom(action(owner, "accustom", "Custom text")),
      acpane(checkAction(owner, "acpane", "Show\\Hide pane", QKeySequence("Ctrl+H"))),
      accopy(action(owner, "accopy", "Copy font files", QKeySequence("Ctrl+C"))),
      acSavemdefault(action(owner, "acSavemdefault", "Default Image")),
      acSaveModified(action(owner, "acSaveModified", "Modified image")),
      acSaveCropped(action(owner, "acSaveCropped", "Cropped characters")),
      acUndoModified(action(owner, "acUndoModified", "")),
      acviewfont(action(owner, "acviewfont", "Windows viewer")),
      acIdentify(action(owner, "acIdentify", "Identify", QKeySequence("Ctrl+I"))),
      acPaste(action(owner, "acPaste", "Paste picture", QKeySequence("Ctrl+V"))),
      Close1(action(owner, "Close1", "Close", QKeySequence("Alt+F4"))),
      Open1(action(owner, "Open1", "Open", QKeySequence("Ctrl+O"))),
      Capture1(action(owner, "Capture1", "Capture", QKeySequence("Ctrl+Alt+C"))),
      Sampleimages1(action(owner, "Sampleimages1", "Sample images", QKeySequence("Ctrl+Alt+S"))),
      Windowsfonts1(action(owner, "Windowsfonts1", "System fonts", QKeySequence("Ctrl+W"))),
      mnbrowse(action(owner, "mnbrowse", "Browse folders", QKeySequence("Ctrl+B"))),
      mnsubdirs(checkAction(owner, "mnsubdirs", "Include subdirs")),
      Settings1(action(owner, "Settings1", "Settings", QKeySequence("F8"))),
      refreshdatabase1(action(owner, "refreshdatabase1", "Refresh database")),
      Exit1(action(owner, "Exit1", "Exit")) {
    // This connection gives Capture1 a receiver that would count as a handler, so update judges
    // Capture1 by acCapture's handler instead.
    QObject::connect(Capture1, &QAction::triggered, acCapture, &QAction::trigger);
}

void MainActions::update(const ActionInputs& in) const {
    // Page index 3 is taken as the preview page, which gates the font-name, custom-text, pane and
    // copy actions.
    const bool preview = in.page == 3;
    enable(acAbout, !in.aboutVisible);
    enable(acCapture, !in.aboutVisible);
    Capture1->setEnabled(!in.aboutVisible && handled(acCapture)); // it only runs acCapture
    enable(acRestore, !in.aboutVisible);
    enable(acnames, preview);
    enable(accustom, preview);
    enable(acpane, preview);
    // The pane check follows the state even when the action is disabled.
    acpane->setChecked(in.paneVisible);
    enable(accopy, preview && in.previewHasSelection);
    enable(acSavemdefault, !in.defaultImageEmpty);
    enable(acSaveModified, !in.modifiedImageEmpty);
    enable(acSaveCropped, !in.croppedListEmpty);
    enable(acUndoModified, !in.modifiedUndoEmpty);
    enable(acviewfont, in.matchRowSelected);
    enable(acIdentify, !in.aboutVisible && !in.defaultImageEmpty);
    enable(acPaste, !in.aboutVisible);
    // These depend on no state, yet an unhandled one still stays disabled.
    for (QAction* always : {Close1, Open1, Sampleimages1, Windowsfonts1, mnbrowse, mnsubdirs,
                            Settings1, refreshdatabase1, Exit1})
        enable(always, true);
}

} // namespace glyphscope
