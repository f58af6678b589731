/*
 * Turns entries of the message table into Qt text and modal boxes. Table texts are UTF-8 string
 * views, and fromView and messageString convert between them and QString. showMessage and the
 * second confirm build a box from an id's kind, title and filled text. showWarning, showError and
 * the first confirm use QMessageBox's static boxes titled with the application name.
 */
#include "gui/widgets/MessageBoxes.h"

#include "gui/widgets/BalloonHint.h"
#include "platform/Error.h"

#include <QCoreApplication>
#include <vector>

namespace glyphscope {

namespace {

// Maps a message kind to a box icon; Plain, and any value no case names, gets NoIcon.
QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Question:
        return QMessageBox::Question;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

// The view need not end in a NUL, so its length is passed explicitly.
QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

// The UTF-8 copies in utf8 must outlive the call because views points into them, and views is
// built only after the last push_back, since growing the vector could move the strings it points
// at.
QString messageString(MessageId id, const QStringList& values) {
    std::vector<std::string> utf8;
    for (const QString& value : values)
        utf8.push_back(value.toStdString());
    const std::vector<std::string_view> views(utf8.begin(), utf8.end());
    return QString::fromStdString(formatMessage(id, views));
}

// Uses BalloonHint's default title when the table entry's title is empty.
QString balloonTitle(MessageId id) {
    const std::string_view title = message(id).title;
    return title.empty() ? BalloonHint::kDefaultTitle : fromView(title);
}

QMessageBox::StandardButton showMessage(QWidget* parent, MessageId id,
                                        QMessageBox::StandardButtons buttons,
                                        const QStringList& values,
                                        QMessageBox::StandardButton defaultButton) {
    // An empty table title falls back to the application name, the same title the static boxes
    // below use.
    const std::string_view title = message(id).title;
    QMessageBox box(iconOf(messageKind(id)),
                    title.empty() ? QCoreApplication::applicationName() : fromView(title),
                    messageString(id, values), buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // Answered as QMessageBox's own static boxes answer.
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}

void showWarning(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QCoreApplication::applicationName(), text);
}

void showError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QCoreApplication::applicationName(), text);
}

// Only an Error of kind Aborted is dropped; any other exception, of any type, shows its what()
// text.
void showError(QWidget* parent, const std::exception& error) {
    if (const auto* typed = dynamic_cast<const Error*>(&error);
        typed && typed->kind() == ErrorKind::Aborted)
        return;
    showError(parent, QString::fromStdString(error.what()));
}

// Any answer but Yes, including closing the box, counts as No.
bool confirm(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QCoreApplication::applicationName(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool confirm(QWidget* parent, MessageId id, const QStringList& values) {
    return showMessage(parent, id, QMessageBox::Yes | QMessageBox::No, values) == QMessageBox::Yes;
}

} // namespace glyphscope
