#include "gui/widgets/MessageBoxes.h"

#include <QCoreApplication>

namespace glyphscope {

void showError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QCoreApplication::applicationName(), text);
}

bool confirm(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QCoreApplication::applicationName(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace glyphscope
