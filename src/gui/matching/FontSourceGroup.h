#pragma once

#include "engine/matching/MatchingRun.h"

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace glyphscope {

// `Panel3`: the font source (exactly one of "System", "Folders", "Database"; "System" at every
// start), the number of fonts it offers, the folder browse button, whether "Folders" takes the
// folder's subfolders too, and the database filter button. The radio buttons' hints name where
// each source takes its fonts from.
class FontSourceGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit FontSourceGroup(QWidget* parent = nullptr);

    QRadioButton* cbsysytem;
    QRadioButton* cbfolders;
    QRadioButton* cbdatabase;
    QLabel* lbfonts;
    QPushButton* btnBrowse;
    // "Folders" searches the folder's whole tree; off: the folder alone. Enabled with "Folders".
    QCheckBox* cbsubfolders;
    QPushButton* btnfilter;

    FontSource source() const;
    void setSource(FontSource source);
    // Refreshes the hints of "Folders" and "System" for the current folders.
    void showFolders(const QString& searchFolder, const QString& systemFontsFolder);

signals:
    // Another source was selected (`cbsysytemClick`).
    void sourceChanged();
};

} // namespace glyphscope
