#pragma once

#include <QWidget>
#include <array>

class QAction;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace glyphscope {

class RollOutPanel;

// The editing tools left of the pictures: the group "Default image" (resize, rotate, zoom,
// colour range, restore, apply, crop) and the group "Modified image" (colours, brightness and
// contrast, effects, the black-and-white tools, the background buttons, add, undo, crop, "Crop
// Chars"). It only builds and lays out the controls; the image page connects them.
class ToolColumn : public QWidget {
    Q_OBJECT
public:
    explicit ToolColumn(QWidget* parent = nullptr);

    // Group "Default image"
    RollOutPanel* roResize;
    QSlider* trresize; // 30..300 %, 100
    QLabel* lbresize;
    QPushButton* btn100;
    RollOutPanel* roRotate;
    QSlider* trrotate; // -180..180 degrees, 0
    QLabel* lbrot;
    QPushButton* btn0;
    RollOutPanel* roZoom;
    QSlider* sbzoom; // magnifier 2..40, 2
    QLabel* lbzoom;
    RollOutPanel* roRange;
    QSlider* trlight; // grab colour range 100..140, 125
    QLabel* lbrange;
    QPushButton* btnRestoreImage1;
    QPushButton* btnapply;
    QPushButton* btncropdefault;

    // Group "Modified image"
    RollOutPanel* roHSV;
    QSlider* tbhue; // 0..360
    QSlider* tbsaturation;
    QSlider* tbvalue;
    QLabel* lbhue;
    QLabel* lbsaturation;
    QLabel* lbvalue;
    RollOutPanel* roBrightness;
    QSlider* tbbrightness; // -100..100
    QSlider* tbcontrast;
    QLabel* lbbrightness;
    QLabel* lbcontrast;
    RollOutPanel* roEffects;
    QPushButton* btnedge;
    QPushButton* btnantialias;
    QPushButton* btnautoclean;
    QPushButton* btntoblack;
    QPushButton* btninvert;
    QPushButton* btngray;
    QLabel* lbbackground;
    QAction* acminus;
    QAction* acplus;
    QToolButton* btnminus;
    QToolButton* btnplus;
    QPushButton* btnaddmodified;
    QToolButton* btnUndoModified;
    QPushButton* btncrop2;
    QPushButton* btnCropchars;

    // The five colour sliders in the order their defaults are restored.
    std::array<QSlider*, 5> colourSliders() const {
        return {tbhue, tbsaturation, tbvalue, tbbrightness, tbcontrast};
    }
    // Shows or hides the background buttons and their label together.
    void setBackgroundButtonsVisible(bool visible);

private:
    QWidget* createDefaultGroup();
    QWidget* createModifiedGroup();
};

} // namespace glyphscope
