#include "app/ApplicationWindows.h"

#include "app/AboutForm.h"
#include "app/GSSettings.h"
#include "app/ImageForm.h"
#include "app/TrayIcon.h"
#include "gui/fontdb/DatabaseErrorForm.h"
#include "gui/fontdb/DatabaseForm.h"
#include "gui/fontdb/FormFilter.h"
#include "gui/preview/CustomTextForm.h"
#include "gui/preview/ManageDialog.h"
#include "gui/preview/PreviewPage.h"
#include "platform/Paths.h"

#include <QCheckBox>
#include <QPushButton>

namespace glyphscope {

ApplicationWindows::ApplicationWindows() : imageForm_(std::make_unique<TImageForm>()) {
    TImageForm* main = imageForm_.get();
    gsSettings_ = new TGSSettings(main);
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
    // The preview page made these two with its font file commands.
    Form2 = main->previewPage()->Form2;
    managedlg = main->previewPage()->managedlg;
}

ApplicationWindows::~ApplicationWindows() = default;

void ApplicationWindows::storeAtExit() {
    gsSettings_->storeSettings();
}

} // namespace glyphscope
