/*
 * Builds the settings dialog's three tabs, fills them from the settings file and reports every
 * later change through signals. values() and setValues() copy all ten controls to and from a
 * GSSettingsValues at once, and storeSettings() writes such a snapshot back through
 * updateSettingsFile. Closing the dialog through done() stores the values, and so does storeAtExit
 * of the application windows.
 */
#include "app/GSSettings.h"

#include "app/SettingsFile.h"
#include "gui/widgets/RadioGroup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>

namespace glyphscope {

namespace {

// Gives each box the object name passed in, which matches the member it is stored in.
QCheckBox* checkBox(const QString& caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

TGSSettings::TGSSettings(QWidget* parent) : QDialog(parent) {
    setObjectName("GSSettings");
    setWindowTitle("Settings");
    setFixedSize(376, 304);

    // The tabs must exist before setValues runs, since it writes into the controls these calls
    // create.
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(createGeneralTab(), "General");
    PageControl1->addTab(createCaptureTab(), "Capture");
    PageControl1->addTab(createDatabaseTab(), "Database");

    Button1 = new QPushButton("Close", this);
    Button1->setObjectName("Button1");
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    // The values are loaded before any signal is connected, so filling the controls emits neither
    // minimizeToTrayChanged nor valuesChanged.
    setValues(readGSSettings(readSettingsFile()));
    connect(cbminimize, &QCheckBox::toggled, this, &TGSSettings::minimizeToTrayChanged);
    // The seven check boxes, the two radio groups and the spin box are the ten values, and each
    // reports a change through valuesChanged; cbminimize also drives its own signal above.
    for (QCheckBox* box : {cbminimize, cbtitle, cbotf, cbps, cbttc, cbfon, cberror})
        connect(box, &QCheckBox::toggled, this, &TGSSettings::valuesChanged);
    for (RadioGroup* group : {rgresize, rgcapture})
        connect(group, &RadioGroup::itemIndexChanged, this, &TGSSettings::valuesChanged);
    connect(sepercentage, &QSpinBox::valueChanged, this, &TGSSettings::valuesChanged);
}

QWidget* TGSSettings::createGeneralTab() {
    auto* tab = new QWidget;
    rgresize = new RadioGroup(
        "Resize automatic if character image is bigger than..",
        {"70 x 70 pixels", "80 x 80 pixels", "90 x 80 pixels", "100 x 80 pixels"}, 2, tab);
    rgresize->setObjectName("rgresize");
    cbminimize = checkBox("Minimize to systray", "cbminimize", tab);
    cbtitle = checkBox("Show cropped character title", "cbtitle", tab);
    sepercentage = new QSpinBox(tab);
    sepercentage->setObjectName("sepercentage");
    // QSpinBox::setValue clamps to this range, so a stored 40 is shown, and later stored, as 50.
    sepercentage->setRange(50, 100);
    auto* percentageLabel =
        new QLabel("Wanted matching percentage -  colour red in filtered font list", tab);
    percentageLabel->setWordWrap(true);
    percentageLabel->setBuddy(sepercentage);

    auto* percentage = new QHBoxLayout;
    percentage->addWidget(sepercentage);
    percentage->addWidget(percentageLabel, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(rgresize);
    layout->addWidget(cbminimize);
    layout->addWidget(cbtitle);
    layout->addLayout(percentage);
    layout->addStretch();
    return tab;
}

QWidget* TGSSettings::createCaptureTab() {
    auto* tab = new QWidget;
    rgcapture = new RadioGroup("Capture selected area..", {"Rectangle", "FreeHand"}, 2, tab);
    rgcapture->setObjectName("rgcapture");
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(rgcapture);
    layout->addStretch();
    return tab;
}

QWidget* TGSSettings::createDatabaseTab() {
    auto* tab = new QWidget;
    auto* types = new QGroupBox("Include font types in database ", tab);
    cbotf = checkBox("Open Type (*.otf)", "cbotf", types);
    cbps = checkBox("Adobe Type1(*.pfm)", "cbps", types);
    cbttc = checkBox("True type collections(.ttc)", "cbttc", types);
    cbfon = checkBox("Raster/Vector(*.fon)", "cbfon", types);
    auto* typeLayout = new QVBoxLayout(types);
    for (QCheckBox* box : {cbotf, cbps, cbttc, cbfon})
        typeLayout->addWidget(box);
    cberror = checkBox("Create log file if database create fails", "cberror", tab);

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(types);
    layout->addWidget(cberror);
    layout->addStretch();
    return tab;
}

// The controls are read directly, so the result includes changes made since the last store.
GSSettingsValues TGSSettings::values() const {
    GSSettingsValues v;
    v.cbminimize = cbminimize->isChecked();
    v.rgresize = rgresize->itemIndex();
    v.rgcapture = rgcapture->itemIndex();
    v.cbotf = cbotf->isChecked();
    v.cbps = cbps->isChecked();
    v.cbttc = cbttc->isChecked();
    v.cbfon = cbfon->isChecked();
    v.cberror = cberror->isChecked();
    v.sepercentage = sepercentage->value();
    v.cbtitle = cbtitle->isChecked();
    return v;
}

void TGSSettings::setValues(const GSSettingsValues& v) {
    cbminimize->setChecked(v.cbminimize);
    rgresize->setItemIndex(v.rgresize);
    rgcapture->setItemIndex(v.rgcapture);
    cbotf->setChecked(v.cbotf);
    cbps->setChecked(v.cbps);
    cbttc->setChecked(v.cbttc);
    cbfon->setChecked(v.cbfon);
    cberror->setChecked(v.cberror);
    sepercentage->setValue(v.sepercentage);
    cbtitle->setChecked(v.cbtitle);
}

// The free function is qualified with glyphscope:: because this member of the same name would
// otherwise hide it.
QSize TGSSettings::sampleBoxSize() const {
    const SampleBox box = glyphscope::sampleBoxSize(values());
    return QSize(box.width, box.height);
}

void TGSSettings::storeSettings() {
    // The snapshot is taken before the call, so the writer lambda only captures this local copy by
    // reference, not the live controls.
    const GSSettingsValues current = values();
    updateSettingsFile([&](SettingsStore& store) { writeGSSettings(store, current); }, this);
}

void TGSSettings::done(int result) {
    // QDialog closes first and the values are stored after, so both Close (accept) and Escape
    // (reject) save the current values.
    QDialog::done(result);
    storeSettings();
}

} // namespace glyphscope
