/*
 * A fixed-size progress dialog with its own window colour, a bar without text and an Abort button.
 * startCopy resets the bar, centres the dialog over the main window and shows it; finishCopy hides
 * it again.
 */
#include "gui/preview/ManageDialog.h"

#include <QProgressBar>
#include <QPushButton>

namespace glyphscope {

Tmanagedlg::Tmanagedlg(QWidget* parent) : QDialog(parent) {
    setObjectName("managedlg");
    setFixedSize(289, 88);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(221, 235, 248));
    setPalette(colours);

    progres = new QProgressBar(this);
    progres->setObjectName("progres");
    progres->setGeometry(8, 24, 272, 17);
    progres->setTextVisible(false);
    btnabort = new QPushButton("Abort", this);
    btnabort->setObjectName("btnabort");
    btnabort->setGeometry(206, 55, 75, 25);
}

void Tmanagedlg::startCopy(const QString& caption, int maximum) {
    progres->setMinimum(0);
    // A negative maximum, as from an empty preview copy (0 items minus 1), is raised to 0.
    progres->setMaximum(std::max(0, maximum));
    progres->setValue(0);
    setWindowTitle(caption);
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    show();
}

void Tmanagedlg::finishCopy() {
    setWindowTitle("Finished!");
    hide();
}

} // namespace glyphscope
