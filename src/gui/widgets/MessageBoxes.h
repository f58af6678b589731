#pragma once

#include "engine/common/Messages.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <exception>

namespace glyphscope {

// Message boxes titled with the application title, as every window shows them, and the
// texts of the message table as the windows show them.

// The table's text of id with its placeholders filled by values.
QString messageString(MessageId id, const QStringList& values = {});

// The title of a balloon that shows id: the table's title, else the program's name.
QString balloonTitle(MessageId id);

// Shows the table's message in a box with the icon of its kind (Plain: none) and buttons;
// returns the button pressed.
QMessageBox::StandardButton
showMessage(QWidget* parent, MessageId id, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            const QStringList& values = {},
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// A warning with its text, button OK: the work goes on, but the user should know.
void showWarning(QWidget* parent, const QString& text);
// An error with its text (the system's text for platform failures), button OK.
void showError(QWidget* parent, const QString& text);
// The text of a failure, button OK; the user's own stop (ErrorKind::Aborted) is never shown.
void showError(QWidget* parent, const std::exception& error);

// A confirmation with Yes and No; true for Yes.
bool confirm(QWidget* parent, const QString& text);
// The table's message with Yes and No; true for Yes.
bool confirm(QWidget* parent, MessageId id, const QStringList& values = {});

} // namespace glyphscope
