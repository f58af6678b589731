#pragma once

#include "engine/imaging/Bitmap.h"

#include <QObject>
#include <optional>

class QWidget;

namespace glyphscope {

class PageHost;
class TASGScreenCapture;
class Workspace;

// The image page's ways of taking a picture from the screen: "Capture" makes a screen region
// the new image, the two crop-from-screen buttons make one the new modified image while the
// default image stays. The settings' capture mode picks a dragged rectangle or a freehand
// outline. The image page carries out what the signals ask; the frame connects them.
class ScreenCaptureCommands : public QObject {
    Q_OBJECT
public:
    // window: the parent of the messages.
    ScreenCaptureCommands(Workspace& workspace, PageHost& host, QWidget* window);

    TASGScreenCapture* Capture; // "Capture"
    TASGScreenCapture* crop;    // crop from screen

    // "Capture" (acCapture).
    void acCaptureExecute();
    // "Crop image" and "Crop modified image" (btncropdefault, btncrop2).
    void btncropClick();

signals:
    // The hint balloons are off while the screen is captured and on again afterwards.
    void balloonHintsEnabled(bool on);
    // "Capture" took its picture (empty when the user confirmed no region): every picture of
    // the image page starts afresh from it.
    void pictureCaptured(const Bitmap& picture);

private:
    // A region through capture by the settings' capture mode; nothing when the screen could
    // not be read (the user has been told). A cancelled overlay gives an empty picture.
    std::optional<Bitmap> captureRegion(TASGScreenCapture& capture, bool hintsFollowMode);

    Workspace& workspace_;
    PageHost& host_;
    QWidget* window_;
};

} // namespace glyphscope
