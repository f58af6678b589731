#pragma once

// The inner parts of a page or window, looked up as a user finds them on the screen: pages
// hand out no inner widgets, so a test that clicks one of them finds it by its type, and by
// its object name where the type is not enough.

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace glyphscope::testing {

template <typename Part> Part* part(const QObject& page, const QString& objectName = {}) {
    Part* found = page.findChild<Part*>(objectName);
    if (!found)
        qFatal("%s holds no %s named \"%s\"", qPrintable(page.objectName()),
               Part::staticMetaObject.className(), qPrintable(objectName));
    return found;
}

} // namespace glyphscope::testing
