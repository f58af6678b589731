/*
 * Drops key presses that would type anything other than a single digit; the filter object is made
 * a child of the field, so it is destroyed with it.
 */
#include "gui/widgets/DigitsOnlyKeys.h"

#include <QKeyEvent>

namespace glyphscope {

void DigitsOnlyKeys::install(QObject* field) {
    field->installEventFilter(new DigitsOnlyKeys(field));
}

bool DigitsOnlyKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Backspace's text is not printable, and Ctrl or Alt chords are shortcuts, so neither
        // counts as typing and both pass.
        const bool typesCharacter = !typed.isEmpty() && typed.at(0).isPrint() &&
                                    !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // Returning true swallows the event before the field sees it.
        if (typesCharacter && !(typed.size() == 1 && typed.at(0) >= '0' && typed.at(0) <= '9'))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace glyphscope
