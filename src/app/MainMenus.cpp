/*
 * Places the shared actions of MainActions into the five menus of the main menu bar and into the
 * notification-area menu. These functions only arrange actions and separators. Enabling, checking
 * and handlers stay with the owner of MainActions. An action that shows in both menus is one
 * object, so its state matches in each.
 */
#include "app/MainMenus.h"

#include "gui/workspace/MainActions.h"

#include <QMenu>
#include <QMenuBar>

namespace glyphscope {

void buildMainMenu(const MainActions& actions, QMenuBar* bar) {
    QMenu* file = bar->addMenu("File");
    QMenu* save = file->addMenu("Save ..");
    // The three save actions sit in a "Save .." submenu of File.
    save->addActions({actions.acSavemdefault, actions.acSaveModified, actions.acSaveCropped});
    file->addSeparator();
    file->addAction(actions.Close1);

    QMenu* image = bar->addMenu("Image");
    image->addActions({actions.Open1, actions.acPaste, actions.Capture1});
    image->addSeparator();
    image->addAction(actions.acIdentify);
    image->addSeparator();
    image->addAction(actions.Sampleimages1);

    QMenu* preview = bar->addMenu("Fonts Preview");
    preview->addAction(actions.Windowsfonts1);
    preview->addSeparator();
    preview->addActions({actions.mnbrowse, actions.mnsubdirs});
    preview->addSeparator();
    preview->addActions({actions.acnames, actions.accustom});
    preview->addSeparator();
    preview->addAction(actions.acpane);
    preview->addSeparator();
    preview->addAction(actions.accopy);

    QMenu* options = bar->addMenu("Options");
    options->addActions({actions.Settings1, actions.refreshdatabase1});

    QMenu* help = bar->addMenu("Help");
    help->addAction(actions.acAbout);
}

QMenu* buildTrayMenu(const MainActions& actions, QWidget* parent) {
    // The menu gets parent as its Qt parent, so it is deleted with that widget.
    auto* menu = new QMenu(parent);
    menu->setObjectName("popupminimized");
    menu->addAction(actions.acAbout);
    menu->addSeparator();
    menu->addActions({actions.Exit1, actions.acRestore});
    menu->addSeparator();
    menu->addAction(actions.acCapture);
    // Capture is both the last item and the menu's default action, which Qt may mark visually
    // depending on the style.
    menu->setDefaultAction(actions.acCapture);
    return menu;
}

} // namespace glyphscope
