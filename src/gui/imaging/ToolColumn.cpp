/*
 * Builds the editing tools and lays them out in two group boxes, one above the other, with spare
 * height left below them. Small helpers create named sliders, labels and buttons. They place a
 * caption over its slider, with an optional button beside it, or put buttons in rows of equal
 * width. Each slider, label, button and action is kept in a public member and given its member's
 * name as object name. Nothing is connected here, and each slider starts at its default position.
 * The background buttons keep their room when hidden, so setBackgroundButtonsVisible moves nothing
 * else.
 */
#include "gui/imaging/ToolColumn.h"

#include "gui/widgets/RollOutPanel.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>

namespace glyphscope {

namespace {

QSlider* slider(const char* name, int minimum, int maximum, int position, QWidget* parent) {
    // The range is set before the value because QSlider's default range is 0..99. Setting 100 or
    // −180 first would be clamped.
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setRange(minimum, maximum);
    s->setValue(position);
    return s;
}

QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QPushButton* button(const char* name, const QString& caption, const QString& hint,
                    QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    return b;
}

// A label over its slider, and optionally a button beside the slider.
void addSliderRow(RollOutPanel* panel, QLabel* caption, QSlider* s, QPushButton* reset = nullptr) {
    panel->content()->addWidget(caption);
    auto* row = new QHBoxLayout;
    row->addWidget(s, 1);
    if (reset) {
        // Reset buttons get a fixed 44 px, while the slider, with stretch 1, takes the rest of the
        // row.
        reset->setFixedWidth(44);
        row->addWidget(reset);
    }
    panel->content()->addLayout(row);
}

// A row of buttons that share the column's width, whatever their captions ask for.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    for (QWidget* b : buttons) {
        // An Ignored horizontal policy drops each caption's own width, so the layout splits the
        // row evenly; the height stays fixed.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row->addWidget(b);
    }
    return row;
}

} // namespace

ToolColumn::ToolColumn(QWidget* parent) : QWidget(parent) {
    setObjectName("ToolColumn");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(createDefaultGroup());
    layout->addWidget(createModifiedGroup());
    // The stretch takes spare height so both groups stay at the top instead of spreading out.
    layout->addStretch(1);
}

QWidget* ToolColumn::createDefaultGroup() {
    auto* group = new QGroupBox("Default image", this);
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(2);

    roResize = new RollOutPanel("Resize", "Resize default image", group);
    // The resize slider runs from 30 to 300 percent and starts at 100, which lbresize and btn100
    // both show.
    trresize = slider("trresize", 30, 300, 100, roResize);
    lbresize = label("lbresize", "100%", roResize);
    btn100 = button("btn100", "100%", "", roResize);
    addSliderRow(roResize, lbresize, trresize, btn100);

    roRotate = new RollOutPanel("Rotate", "Rotate default image", group);
    trrotate = slider("trrotate", -180, 180, 0, roRotate);
    // fromUtf8 decodes the degree sign from the UTF-8 source text.
    lbrot = label("lbrot", QString::fromUtf8("0 °"), roRotate);
    btn0 = button("btn0", QString::fromUtf8("0°"), "", roRotate);
    addSliderRow(roRotate, lbrot, trrotate, btn0);

    roZoom =
        new RollOutPanel("Zoom", "Zoom panel - right click on images(default or modified)", group);
    // The magnifier zoom runs from 2 to 40 and starts at 2, matching the "X 2" caption; odd
    // positions magnify like the even one below.
    sbzoom = slider("sbzoom", 2, 40, 2, roZoom);
    lbzoom = label("lbzoom", "X 2", roZoom);
    addSliderRow(roZoom, lbzoom, sbzoom);

    const QString rangeHint = "Adjust color range - 0% no range(selected color), 40% range of "
                              "colors. Use this settings on character grab from image.";
    roRange = new RollOutPanel("Color range", rangeHint, group);
    // The slider spans 40 steps, the same span as the 0% to 40% named in its hint, and starts at
    // 125.
    trlight = slider("trlight", 100, 140, 125, roRange);
    // The slider carries the panel's hint too, so hovering over either shows it.
    trlight->setToolTip(rangeHint);
    lbrange = label("lbrange", QString::fromUtf8("Color range ±"), roRange);
    addSliderRow(roRange, lbrange, trlight);

    btnRestoreImage1 = button("btnRestoreImage1", "Restore", "Restore original image", group);
    btnapply = button("btnapply", "Apply", "Apply changes to modified image", group);
    btncropdefault = button("btncropdefault", "Crop", "Crop image", group);

    // This order is the panels' top-to-bottom order in the group.
    for (QWidget* w : {static_cast<QWidget*>(roResize), static_cast<QWidget*>(roRotate),
                       static_cast<QWidget*>(roZoom), static_cast<QWidget*>(roRange)})
        layout->addWidget(w);
    layout->addLayout(buttonRow({btnRestoreImage1, btnapply, btncropdefault}));
    return group;
}

QWidget* ToolColumn::createModifiedGroup() {
    auto* group = new QGroupBox("Modified image", this);
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(2);

    roHSV = new RollOutPanel("HSV", "Change colors of modified image", group);
    // Hue runs 0..360, and saturation and value run 0..255, all starting at 0. colourSliders lists
    // them with brightness and contrast in this order.
    tbhue = slider("tbhue", 0, 360, 0, roHSV);
    tbsaturation = slider("tbsaturation", 0, 255, 0, roHSV);
    tbvalue = slider("tbvalue", 0, 255, 0, roHSV);
    lbhue = label("lbhue", "Hue", roHSV);
    lbsaturation = label("lbsaturation", "Saturation", roHSV);
    lbvalue = label("lbvalue", "Value", roHSV);
    addSliderRow(roHSV, lbhue, tbhue);
    addSliderRow(roHSV, lbsaturation, tbsaturation);
    addSliderRow(roHSV, lbvalue, tbvalue);

    roBrightness = new RollOutPanel("Brightness", "Modified image brightness and contrast", group);
    // Brightness and contrast run from −100 to 100 and start at 0.
    tbbrightness = slider("tbbrightness", -100, 100, 0, roBrightness);
    tbcontrast = slider("tbcontrast", -100, 100, 0, roBrightness);
    lbbrightness = label("lbbrightness", "Brightness", roBrightness);
    lbcontrast = label("lbcontrast", "Contrast", roBrightness);
    addSliderRow(roBrightness, lbbrightness, tbbrightness);
    addSliderRow(roBrightness, lbcontrast, tbcontrast);

    roEffects = new RollOutPanel("Effects", "Apply effects to modified image", group);
    btnedge = button("btnedge", "Edge detect", "", roEffects);
    btnantialias = button("btnantialias", "AntiAlias", "", roEffects);
    roEffects->content()->addWidget(btnedge);
    roEffects->content()->addWidget(btnantialias);

    btnautoclean = button("btnautoclean", "Auto clean",
                          "Make modified image black on white at a level taken from the "
                          "picture itself: light lettering turns dark, specks are dropped",
                          group);
    btntoblack = button("btntoblack", "To Black",
                        "Set modified image to monochromatic - black and white", group);
    btninvert =
        button("btninvert", "Invert colors", "Invert modified image colors (negative)", group);
    btngray = button("btngray", "Gray scale", "Convert modified image to grayscale", group);

    lbbackground = label("lbbackground", "Background", group);
    const QString backgroundHint = "Clear image modified background";
    // The minus and plus steps are actions parented to the column. Each tool button shows its
    // action's text and hint and triggers it, so a connection to acminus or acplus also gets the
    // button's clicks.
    acminus = new QAction("-", this);
    acminus->setObjectName("acminus");
    acminus->setToolTip(backgroundHint);
    acplus = new QAction("+", this);
    acplus->setObjectName("acplus");
    acplus->setToolTip(backgroundHint);
    btnminus = new QToolButton(group);
    btnminus->setObjectName("btnminus");
    btnminus->setDefaultAction(acminus);
    btnplus = new QToolButton(group);
    btnplus->setObjectName("btnplus");
    btnplus->setDefaultAction(acplus);

    btnaddmodified = button("btnaddmodified", "Add image",
                            "Add image to cropped images list - F9 key shortcut ", group);
    btnUndoModified = new QToolButton(group);
    btnUndoModified->setObjectName("btnUndoModified");
    // Text only, with no text set here.
    btnUndoModified->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btncrop2 = button("btncrop2", "Crop", "Crop modified image", group);
    btnCropchars =
        button("btnCropchars", "Crop Chars",
               "Crop characters, select char and continue with matching procedure", group);

    layout->addWidget(roHSV);
    layout->addWidget(roBrightness);
    layout->addWidget(roEffects);
    layout->addWidget(btnautoclean);
    layout->addWidget(btntoblack);
    layout->addWidget(btninvert);
    layout->addWidget(btngray);
    auto* background = new QHBoxLayout;
    background->addWidget(lbbackground, 1);
    background->addWidget(btnminus);
    background->addWidget(btnplus);
    layout->addLayout(background);
    // Add, Undo and Crop share one row evenly. Crop Chars gets its own full-width row, at least 32
    // px high.
    layout->addLayout(buttonRow({btnaddmodified, btnUndoModified, btncrop2}));
    btnCropchars->setMinimumHeight(32);
    layout->addWidget(btnCropchars);
    // "To Black" hides the background row; its room stays, so the buttons below keep their place.
    for (QWidget* widget : std::initializer_list<QWidget*>{lbbackground, btnminus, btnplus}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    return group;
}

void ToolColumn::setBackgroundButtonsVisible(bool visible) {
    // The label and both buttons always change together; no other state is kept.
    lbbackground->setVisible(visible);
    btnminus->setVisible(visible);
    btnplus->setVisible(visible);
}

} // namespace glyphscope
