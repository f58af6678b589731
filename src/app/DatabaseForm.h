#pragma once

#include <QDialog>

namespace glyphscope {

// The database wizard: builds CBase.DAT from the checked drives or adds a folder's fonts.
// Created at start-up with the other windows; its content comes with the work that uses it.
class TDatabaseform : public QDialog {
public:
    explicit TDatabaseform(QWidget* parent = nullptr) : QDialog(parent) {
        setObjectName("Databaseform");
        setWindowTitle("Create or refresh database");
        setFixedSize(412, 318);
    }
};

} // namespace glyphscope
