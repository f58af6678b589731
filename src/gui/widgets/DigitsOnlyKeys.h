#pragma once

#include <QObject>

namespace glyphscope {

// Lets only the digits 0 to 9 and backspace through of the characters typed into a field;
// other typed characters are discarded. Keys that type nothing (arrows, shortcuts) pass.
class DigitsOnlyKeys : public QObject {
    Q_OBJECT
public:
    // Filters the keys of field; the filter belongs to the field.
    static void install(QObject* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace glyphscope
