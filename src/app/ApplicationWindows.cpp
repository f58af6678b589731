/*
 * Creates the main window first and then the dialogs as its children, so they live as long as it
 * does; only the main window is held by a unique_ptr. It then wires the settings dialog to the
 * notification-area icon and the main window's timer to the recovery window.
 */
#include "app/ApplicationWindows.h"

#include "app/AboutForm.h"
#include "app/GSSettings.h"
#include "app/ImageForm.h"
#include "app/TrayIcon.h"
#include "gui/fontdb/DatabaseErrorForm.h"
#include "gui/fontdb/DatabaseForm.h"
#include "gui/fontdb/FormFilter.h"
#include "platform/Paths.h"

#include <QCheckBox>

namespace glyphscope {

ApplicationWindows::ApplicationWindows() : imageForm_(std::make_unique<TImageForm>()) {
    TImageForm* main = imageForm_.get();
    gsSettings_ = new TGSSettings(main);
    // The change signal is connected only after this, so the icon must take the loaded setting
    // here or it would stay inactive until the box is toggled.
    main->Tray->setActive(gsSettings_->cbminimize->isChecked());
    QObject::connect(gsSettings_, &TGSSettings::minimizeToTrayChanged, main->Tray,
                     &TrayIcon::setActive);
    aboutForm_ = new TAboutForm(main);
    main->attachWindows(gsSettings_, aboutForm_);

    main->attachDatabaseWindows(new TDatabaseform(main->workspace(), *main, main),
                                new Tformfilter(main->workspace(), *main, main));
    Databaseerror =
        new TDatabaseerror(paths::interruptedBuildMarker(), paths::problemFontsFolder(), main);
    QObject::connect(main, &TImageForm::databaseErrorTimerFired, Databaseerror,
                     &TDatabaseerror::timerdatabaseerrorTimer);
}

ApplicationWindows::~ApplicationWindows() = default;

void ApplicationWindows::storeAtExit() {
    gsSettings_->storeSettings();
}

} // namespace glyphscope
