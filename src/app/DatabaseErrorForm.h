#pragma once

#include <QDialog>

namespace glyphscope {

// The recovery window: names the font file that stopped the last database build.
// Created at start-up with the other windows; its content comes with the work that uses it.
class TDatabaseerror : public QDialog {
public:
    explicit TDatabaseerror(QWidget* parent = nullptr) : QDialog(parent) {
        setObjectName("Databaseerror");
        setWindowTitle("Database error");
        setFixedSize(409, 266);
    }
};

} // namespace glyphscope
