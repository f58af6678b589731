#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace glyphscope {

// `managedlg`: the progress of copying font files, with "Abort". It is shown without being
// modal, so the main window stays usable; the copy polls aborted() after every file.
class Tmanagedlg : public QDialog {
    Q_OBJECT
public:
    explicit Tmanagedlg(QWidget* parent = nullptr);

    QProgressBar* progres;
    QPushButton* btnabort;

    // Clears the abort flag for a new copy.
    void startCopy(const QString& caption, int maximum);
    bool aborted() const { return aborted_; }
    // Shows "Finished!" and hides the dialog.
    void finishCopy();

private:
    bool aborted_ = false;
};

} // namespace glyphscope
