#pragma once

#include <QDialog>

namespace glyphscope {

// The database filter: which family classes, styles, types and weights a database search takes.
// Created at start-up with the other windows; its content comes with the work that uses it.
class Tformfilter : public QDialog {
public:
    explicit Tformfilter(QWidget* parent = nullptr) : QDialog(parent) {
        setObjectName("formfilter");
        setWindowTitle("Database Filter");
    }
};

} // namespace glyphscope
