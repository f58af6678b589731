/*
 * Creates the main window's named actions, owned by that window, and enables or checks them from a
 * snapshot of the window's state that update receives.
 */
#include "workspace/MainActions.h"

#include <QAction>
#include <QWidget>

namespace glyphscope {

namespace {

QAction* action(QWidget* owner, const char* name, const QString& caption,
                const QKeySequence& shortcut = {}) {
    // The owner becomes the parent, so each action lives as long as the window does.
    auto* a = new QAction(caption, owner);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    // The window's shortcuts work wherever the focus is inside it.
    a->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the owner makes its shortcut active even when the action appears in no
    // menu.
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
    // Triggering Capture1 triggers acCapture, so whatever is connected to acCapture runs for both.
    QObject::connect(Capture1, &QAction::triggered, acCapture, &QAction::trigger);
}

void MainActions::update(const ActionInputs& in) const {
    // Only when the page is 3 are the name, custom text, pane and copy actions enabled.
    const bool preview = in.page == 3;
    acAbout->setEnabled(!in.aboutVisible);
    acCapture->setEnabled(!in.aboutVisible);
    Capture1->setEnabled(!in.aboutVisible);
    acRestore->setEnabled(!in.aboutVisible);
    acnames->setEnabled(preview);
    accustom->setEnabled(preview);
    acpane->setEnabled(preview);
    // The check mark follows the pane's real visibility, so it stays true even when the pane is
    // changed by other means.
    acpane->setChecked(in.paneVisible);
    accopy->setEnabled(preview && in.previewHasSelection);
    acSavemdefault->setEnabled(!in.defaultImageEmpty);
    acSaveModified->setEnabled(!in.modifiedImageEmpty);
    acSaveCropped->setEnabled(!in.croppedListEmpty);
    acUndoModified->setEnabled(!in.modifiedUndoEmpty);
    // Enabled only when a match row is selected and the selected source is not the system one.
    acviewfont->setEnabled(in.matchRowSelected && !in.systemSourceSelected);
}

} // namespace glyphscope
