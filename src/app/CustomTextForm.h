#pragma once

#include <QDialog>

namespace glyphscope {

// The custom sample text of the multi-column preview.
// Created at start-up with the other windows; its content comes with the work that uses it.
class TForm2 : public QDialog {
public:
    explicit TForm2(QWidget* parent = nullptr) : QDialog(parent) {
        setObjectName("Form2");
        setWindowTitle("Custom text");
        setFixedSize(270, 94);
    }
};

} // namespace glyphscope
