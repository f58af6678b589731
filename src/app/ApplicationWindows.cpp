#include "app/ApplicationWindows.h"

#include "app/AboutForm.h"
#include "app/DatabaseErrorForm.h"
#include "app/DatabaseForm.h"
#include "app/FormFilter.h"
#include "app/GSSettings.h"
#include "app/ImageForm.h"
#include "app/TrayIcon.h"
#include "preview/ui/CustomTextForm.h"
#include "preview/ui/ManageDialog.h"
#include "preview/ui/PreviewPage.h"

#include <QCheckBox>

namespace glyphscope {

ApplicationWindows::ApplicationWindows() : imageForm_(std::make_unique<TImageForm>()) {
    TImageForm* main = imageForm_.get();
    gsSettings_ = new TGSSettings(main);
    main->Tray->setActive(gsSettings_->cbminimize->isChecked());
    QObject::connect(gsSettings_, &TGSSettings::minimizeToTrayChanged, main->Tray,
                     &TrayIcon::setActive);
    aboutForm_ = new TAboutForm(main);
    main->attachWindows(gsSettings_, aboutForm_);

    Databaseform = new TDatabaseform(main);
    formfilter = new Tformfilter(main);
    Databaseerror = new TDatabaseerror(main);
    // The preview page made these two with its font file commands.
    Form2 = main->previewPage()->Form2;
    managedlg = main->previewPage()->managedlg;
}

ApplicationWindows::~ApplicationWindows() = default;

void ApplicationWindows::storeAtExit() {
    gsSettings_->storeSettings();
}

} // namespace glyphscope
