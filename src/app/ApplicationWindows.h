#pragma once

#include <QPointer>
#include <memory>

namespace glyphscope {

class TAboutForm;
class TDatabaseerror;
class TGSSettings;
class TImageForm;

// The program's windows, each created once at start-up in this order: the main window (whose
// preview page makes the custom-text dialog and the copy progress dialog), the settings
// dialog, the about box, the database wizard, the database filter and the recovery window.
// The dialogs belong to the main window and stay hidden until they are needed.
class ApplicationWindows {
public:
    ApplicationWindows();
    ~ApplicationWindows();
    ApplicationWindows(const ApplicationWindows&) = delete;
    ApplicationWindows& operator=(const ApplicationWindows&) = delete;

    // What ending the program stores: the settings dialog's values.
    void storeAtExit();

    TImageForm& ImageForm() const { return *imageForm_; }
    TGSSettings& GSSettings() const { return *gsSettings_; }
    TAboutForm& AboutForm() const { return *aboutForm_; }

    QPointer<TDatabaseerror> Databaseerror;

private:
    std::unique_ptr<TImageForm> imageForm_;
    TGSSettings* gsSettings_; // owned by the main window, like the other dialogs
    TAboutForm* aboutForm_;
};

} // namespace glyphscope
