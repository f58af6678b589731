#pragma once

#include <QMessageBox>
#include <QString>

namespace glyphscope {

// Message boxes titled with the application title, as every window shows them.

// An error with its text (the system's text for platform failures), button OK.
void showError(QWidget* parent, const QString& text);

// A confirmation with Yes and No; true for Yes.
bool confirm(QWidget* parent, const QString& text);

} // namespace glyphscope
