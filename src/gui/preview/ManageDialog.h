#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace glyphscope {

// `managedlg`: the progress of copying font files, with "Abort" (which asks the copy to stop
// after the file at hand). It is shown without being modal, so the main window stays usable.
class Tmanagedlg : public QDialog {
    Q_OBJECT
public:
    explicit Tmanagedlg(QWidget* parent = nullptr);

    QProgressBar* progres;
    QPushButton* btnabort;

    // Shows the dialog for a new copy.
    void startCopy(const QString& caption, int maximum);
    // Shows "Finished!" and hides the dialog.
    void finishCopy();
};

} // namespace glyphscope
