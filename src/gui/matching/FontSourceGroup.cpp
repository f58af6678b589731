/*
 * Builds the font source group: three radio buttons in one button group, a font count label, a
 * browse button, a subfolders check box and a filter button, laid out in a grid. source and
 * setSource convert between the checked button and FontSource. sourceChanged is emitted once per
 * switch, because only the button being turned on emits it. showFolders only rewrites hints.
 */
#include "gui/matching/FontSourceGroup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace glyphscope {

FontSourceGroup::FontSourceGroup(QWidget* parent) : QGroupBox("Font source", parent) {
    setObjectName("Panel3");
    cbsysytem = new QRadioButton("System", this);
    cbsysytem->setObjectName("cbsysytem");
    cbfolders = new QRadioButton("Folders", this);
    cbfolders->setObjectName("cbfolders");
    cbdatabase = new QRadioButton("Database", this);
    cbdatabase->setObjectName("cbdatabase");
    cbdatabase->setToolTip("Start matching procedure with fonts from database");
    // Checked before the buttons are connected, so this first choice emits no sourceChanged.
    cbsysytem->setChecked(true);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* button : {cbsysytem, cbfolders, cbdatabase}) {
        group->addButton(button);
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            // A switch toggles two buttons, one off and one on; only the one turning on emits, so
            // each switch gives exactly one sourceChanged.
            if (on)
                emit sourceChanged();
        });
    }

    lbfonts = new QLabel("Fonts: ", this);
    lbfonts->setObjectName("lbfonts");
    btnBrowse = new QPushButton("Browse...", this);
    btnBrowse->setObjectName("btnBrowse");
    cbsubfolders = new QCheckBox("Include subfolders", this);
    cbsubfolders->setObjectName("cbsubfolders");
    cbsubfolders->setToolTip("Search the font files of the folder's subfolders too, its whole "
                             "tree (for example all of the system fonts folder)");
    // Starts disabled because "System" starts checked; from here on its enabled state follows the
    // "Folders" button's toggled state.
    cbsubfolders->setEnabled(false);
    connect(cbfolders, &QRadioButton::toggled, cbsubfolders, &QCheckBox::setEnabled);
    btnfilter = new QPushButton("Filter", this);
    btnfilter->setObjectName("btnfilter");
    btnfilter->setToolTip("Try to speed up searching with Database filter");

    auto* layout = new QGridLayout(this);
    layout->addWidget(cbsysytem, 0, 0);
    layout->addWidget(lbfonts, 0, 1);
    layout->addWidget(cbfolders, 1, 0);
    layout->addWidget(btnBrowse, 1, 1);
    layout->addWidget(cbsubfolders, 2, 0, 1, 2);
    layout->addWidget(cbdatabase, 3, 0);
    layout->addWidget(btnfilter, 3, 1);
}

FontSource FontSourceGroup::source() const {
    if (cbfolders->isChecked())
        return FontSource::Folders;
    if (cbdatabase->isChecked())
        return FontSource::Database;
    // Neither "Folders" nor "Database" checked means "System".
    return FontSource::System;
}

// Any value other than Folders or Database checks "System". Checking the button that is already
// checked toggles nothing, so no sourceChanged follows.
void FontSourceGroup::setSource(FontSource source) {
    (source == FontSource::Folders    ? cbfolders
     : source == FontSource::Database ? cbdatabase
                                      : cbsysytem)
        ->setChecked(true);
}

// Only the hints change; the font count label is left as it is.
void FontSourceGroup::showFolders(const QString& searchFolder, const QString& systemFontsFolder) {
    cbfolders->setToolTip(searchFolder + " is current folder. Press browse button for new folder.");
    cbsysytem->setToolTip(systemFontsFolder + " - system fonts folder");
}

} // namespace glyphscope
