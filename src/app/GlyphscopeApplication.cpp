/*
 * Sets the application's name and a dotted major.minor.patch version, and wraps every event
 * delivery so that an exception leaving an event handler or slot is reported instead of ending the
 * program.
 */
#include "app/GlyphscopeApplication.h"

#include "gui/widgets/MessageBoxes.h"
#include "platform/Error.h"

namespace glyphscope {

GlyphscopeApplication::GlyphscopeApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Glyphscope4");
    setApplicationVersion(QString("%1.%2.%3")
                              .arg(GLYPHSCOPE_VERSION_MAJOR)
                              .arg(GLYPHSCOPE_VERSION_MINOR)
                              .arg(GLYPHSCOPE_VERSION_PATCH));
}

// When an exception is caught, this returns false and the event counts as unhandled;
// OperationAborted is swallowed with no message.
bool GlyphscopeApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const OperationAborted&) {
    } catch (const std::exception& error) {
        showError(nullptr, QString::fromLocal8Bit(error.what()));
    }
    return false;
}

} // namespace glyphscope
