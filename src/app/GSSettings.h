#pragma once

#include "gui/workspace/GSSettingsValues.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace glyphscope {

class RadioGroup;

// The settings dialog "Settings". Its controls are the live settings: the frame copies every
// change into the workspace, where the pages read them, so a change takes effect at once. The
// values are read from the settings file when the dialog is created and written back when it closes
// and when the program ends.
class TGSSettings : public QDialog {
    Q_OBJECT
public:
    explicit TGSSettings(QWidget* parent = nullptr);

    RadioGroup* rgresize;  // sample box size
    QCheckBox* cbminimize; // "Minimize to systray"
    QCheckBox* cbtitle;    // cropped-character titles
    QSpinBox* sepercentage;
    RadioGroup* rgcapture;
    QCheckBox* cbotf;
    QCheckBox* cbps;
    QCheckBox* cbttc;
    QCheckBox* cbfon;
    QCheckBox* cberror;
    QTabWidget* PageControl1;
    QPushButton* Button1; // "Close"

    GSSettingsValues values() const;
    void setValues(const GSSettingsValues& values);

    // Writes the ten values into the settings file; a failure is reported in a message box.
    void storeSettings();

    // Width and height of the sample box that rgresize selects.
    QSize sampleBoxSize() const;

signals:
    // cbminimize changed: the notification-area icon follows it at once.
    void minimizeToTrayChanged(bool on);
    // Any control changed: values() differs from what it was.
    void valuesChanged();

protected:
    void done(int result) override;

private:
    QWidget* createGeneralTab();
    QWidget* createCaptureTab();
    QWidget* createDatabaseTab();
};

} // namespace glyphscope
