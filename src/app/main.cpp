// glyphscope: the desktop program.

#include "app/ApplicationWindows.h"
#include "app/GlyphscopeApplication.h"
#include "app/ImageForm.h"
#include "app/SingleInstance.h"

using namespace glyphscope;

int main(int argc, char** argv) {
    GlyphscopeApplication app(argc, argv);

    SingleInstance instance;
    if (instance.handOffToRunningInstance(app.arguments()))
        return 0;
    // Without the socket the program still runs; it just cannot be found by a later start.
    instance.listen();

    // The program ends when the main window's close is allowed, not when its last window
    // hides behind the notification-area icon.
    app.setQuitOnLastWindowClosed(false);
    ApplicationWindows windows;
    TImageForm& main = windows.ImageForm();
    QObject::connect(&main, &TImageForm::closed, &app, &QApplication::quit, Qt::QueuedConnection);
    // A second start's command line is not used; it only brings this window forward.
    QObject::connect(&instance, &SingleInstance::secondStart, &main, &TImageForm::bringToFront);
    main.show();
    const int result = app.exec();
    windows.storeAtExit();
    return result;
}
