#pragma once

#include "engine/imaging/ImageModel.h"

#include <QDateTime>
#include <QWidget>

class QMimeData;
class QSlider;
class QTimer;

namespace glyphscope {

class CroppedPanel;
class DeferredCall;
class ImageFileCommands;
class ImagePane;
class Magnifier;
class PictureView;
class PageHost;
class ToolColumn;
class Workspace;
enum class ModifiedImageTool;

// Page 1 of the main window: the default image over the modified image, each in its pane,
// the editing tools on the left and the cropped characters on the right. It moves the main
// window's image model through the tools' events, grabs characters by colour range, shows the
// magnifier and runs the image file commands of the main menu.
class ImagePage : public QWidget {
    Q_OBJECT
public:
    // Builds the page on the workspace's pictures and connects it to the host's actions,
    // status panels and page flow.
    ImagePage(Workspace& workspace, PageHost& host, QWidget* parent = nullptr);
    ~ImagePage() override;

    // Page 1 "Next": chooses the sample; false keeps the window on this page.
    bool chooseSample();
    // Opens the picture at path as "Open" does (a picture given on the command line).
    bool openPicture(const QString& path);
    // A picture pasted or dropped on the window, opened as "Open" opens it; false, after
    // telling the user, when it holds no picture.
    bool openDropped(const QMimeData* data);
    // F9: adds the modified image to the cropped characters.
    void addModifiedImage();

    // A new picture for the page ("Open", "Sample images", "Capture"): every picture and
    // working bitmap becomes it, the sliders go back to their defaults, "To Black" no longer
    // applies and the cropped characters of the previous picture are wiped. restartUndo: the
    // undo history starts afresh with this picture.
    void takeNewPicture(const Bitmap& picture, const std::string& fileName, bool restartUndo);
    // Every picture emptied ("Capture" before it has its picture).
    void UpdateCroppedImages();
    // Puts the sliders back to their defaults in order. recompute: each slider that moves runs
    // its handler on the current pictures; otherwise only the labels follow (the pictures are
    // about to be replaced).
    void UpdateControls(bool recompute);

    // Runs slider work still waiting for the event loop, so the pictures are current.
    void settle();

signals:
    // "Crop image" or "Crop modified image": a part of the screen is to replace the modified
    // image.
    void cropFromScreenRequested();

private:
    PictureView* Image1() const;
    PictureView* ImageModified() const;
    // Shows the model's pictures again and the controls that follow its state.
    void refreshPictures();
    const ImageModel& model() const;
    void connectTools();
    void connectWindow();

    void geometryChanged(bool resize);
    void runGeometryChange();
    void colourSliderChanged();
    // The user moves a colour slider (a position set from code is no move).
    void colourSliderMoving(QSlider* slider, ColourSlider moved);
    void updateColourLabels();
    void restoreOriginal();
    void apply();
    void resetColourSliders();
    void runModifiedTool(ModifiedImageTool tool);
    void undo();
    void backgroundButtonEntered();
    void backgroundStep(bool minus);
    void updateBackgroundHint();
    void showDefaultImageSize();

    void picturePressed(PictureView* view, Qt::MouseButton button, const QPoint& position,
                        const QPoint& globalPosition);
    void pictureReleased(PictureView* view, Qt::MouseButton button);
    void pictureMoved(PictureView* view, const QPoint& position, const QPoint& globalPosition);
    void grab(PictureView* view, const QPoint& position);
    void grabTimerFired();
    QImage windowPixels(const QRect& globalRect) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

    Workspace& workspace_;
    PageHost& host_;
    ToolColumn* tools_;
    ImagePane* defaultPane_;
    ImagePane* modifiedPane_;
    CroppedPanel* cropped_;
    ImageFileCommands* files_;
    Magnifier* magnifier_;
    DeferredCall* colourChange_;
    DeferredCall* geometryChange_;
    bool pendingResize_ = false;
    bool recomputeOnSliders_ = true;
    QDateTime FStartTime;
    QTimer* Timerunoimage1; // gives the default image back a while after a grab on it
};

} // namespace glyphscope
