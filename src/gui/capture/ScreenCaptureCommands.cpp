/*
 * Runs the image page's screen captures through two differently configured components. Capture
 * minimizes, shows the readout and has a delay of 500; crop does neither and has 100.
 * captureRegion checks screen access, chooses rectangle or freehand by rgcapture and reports
 * failures, and the commands then pass on the result.
 */
#include "gui/capture/ScreenCaptureCommands.h"

#include "engine/capture/ScreenSource.h"
#include "gui/capture/ASGScreenCapture.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/workspace/PageHost.h"
#include "gui/workspace/Workspace.h"

#include <QMessageBox>

namespace glyphscope {

ScreenCaptureCommands::ScreenCaptureCommands(Workspace& workspace, PageHost& host, QWidget* window)
    : QObject(window), Capture(new TASGScreenCapture(this)), crop(new TASGScreenCapture(this)),
      workspace_(workspace), host_(host), window_(window) {
    Capture->Auto = false;
    Capture->Delay = 500;
    Capture->Minimize = true;
    Capture->ShowCursor = false;
    Capture->ShowHint = true;
    crop->Auto = false;
    crop->Delay = 100;
    crop->Minimize = false;
    crop->ShowCursor = false;
    crop->ShowHint = false;
}

std::optional<Bitmap> ScreenCaptureCommands::captureRegion(TASGScreenCapture& capture,
                                                           bool hintsFollowMode) {
    // Where the screen cannot be read at all, say so before anything changes.
    if (capture::ScreenSource::forSession().access() == capture::ScreenAccess::None) {
        showMessage(window_, MessageId::ScreenUnreadable);
        return std::nullopt;
    }
    std::optional<Bitmap> picture;
    // Mode 0 drags a rectangle and mode 1 draws a freehand outline. With hintsFollowMode, the
    // readout is on only for rectangles.
    switch (workspace_.settings().rgcapture) {
    case 0:
        if (hintsFollowMode)
            capture.ShowHint = true;
        picture = capture.CaptureSelection();
        break;
    case 1:
        if (hintsFollowMode)
            capture.ShowHint = false;
        picture = capture.CapturePolygon();
        break;
    default:
        // Any other mode captures nothing and gives an empty picture without a message.
        return Bitmap();
    }
    // A missing picture with no failure text means the user cancelled, so no error is shown.
    if (!picture && !capture.failure().empty()) {
        showError(window_, QString::fromStdString(capture.failure()));
        return std::nullopt;
    }
    // An overlay closed without a confirmed region counts as an empty picture.
    return picture ? std::move(*picture) : Bitmap();
}

void ScreenCaptureCommands::acCaptureExecute() {
    // The balloons stay off for the whole capture, including any message, and are turned back on
    // whatever the result.
    emit balloonHintsEnabled(false);
    host_.hideBalloons();
    const std::optional<Bitmap> picture = captureRegion(*Capture, true);
    // A capture closed without a region (Esc) changes nothing: the picture open and the
    // characters cut from it stay.
    if (picture && !picture->empty())
        emit pictureCaptured(*picture);
    emit balloonHintsEnabled(true);
}

void ScreenCaptureCommands::btncropClick() {
    if (workspace_.images().defaultImage.empty()) {
        showMessage(window_, MessageId::OpenImageFirst, QMessageBox::Cancel);
        return;
    }
    const std::optional<Bitmap> picture = captureRegion(*crop, false);
    // Unlike Capture, crop always passes its result on, so a cancelled or unreadable capture hands
    // takeScreenCrop an empty bitmap.
    workspace_.takeScreenCrop(picture ? *picture : Bitmap());
}

} // namespace glyphscope
