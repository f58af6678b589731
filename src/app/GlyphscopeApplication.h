#pragma once

#include <QApplication>

namespace glyphscope {

// The application object. An error that reaches the event loop is shown in a message box
// with its text (for platform failures the system's text) and the program goes on; the
// user's stop of a long loop ends silently.
class GlyphscopeApplication : public QApplication {
    Q_OBJECT
public:
    GlyphscopeApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace glyphscope
