// glyphscope: the desktop program.

#include "app/ApplicationWindows.h"
#include "app/CommandLine.h"
#include "app/GlyphscopeApplication.h"
#include "app/ImageForm.h"
#include "app/SingleInstance.h"

using namespace glyphscope;

int main(int argc, char** argv) {
    GlyphscopeApplication app(argc, argv);
    const QStringList pictures = picturesFromCommandLine(app.arguments());

    SingleInstance instance;
    if (instance.handOffToRunningInstance(pictures))
        return 0;
    // Without the socket the program still runs; it just cannot be found by a later start.
    instance.listen();

    // The program ends when the main window's close is allowed, not when its last window
    // hides behind the notification-area icon.
    app.setQuitOnLastWindowClosed(false);
    ApplicationWindows windows;
    TImageForm& main = windows.ImageForm();
    QObject::connect(&main, &TImageForm::closed, &app, &QApplication::quit, Qt::QueuedConnection);
    // A later start brings this window forward with the pictures it was given.
    QObject::connect(&instance, &SingleInstance::secondStart, &main, [&main](const QStringList& p) {
        main.bringToFront();
        main.openPictures(p);
    });
    main.show();
    main.openPictures(pictures);
    const int result = app.exec();
    windows.storeAtExit();
    return result;
}
