#pragma once

#include <QDialog>

namespace glyphscope {

// Progress of copying font files, with "Abort".
// Created at start-up with the other windows; its content comes with the work that uses it.
class Tmanagedlg : public QDialog {
public:
    explicit Tmanagedlg(QWidget* parent = nullptr) : QDialog(parent) {
        setObjectName("managedlg");
        setFixedSize(289, 88);
    }
};

} // namespace glyphscope
