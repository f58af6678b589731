// The capture methods in which the user points at the screen through a selection overlay.

#include "engine/capture/ScreenSource.h"
#include "engine/common/Messages.h"
#include "gui/capture/ASGScreenCapture.h"
#include "gui/capture/CaptureDesktopForm.h"
#include "gui/capture/CaptureFixedFrameForms.h"
#include "gui/capture/CaptureFreehandForm.h"
#include "gui/capture/CaptureObjectForm.h"
#include "gui/capture/CaptureRectForm.h"
#include "gui/capture/ScreenPoints.h"

#include <QPointer>

namespace glyphscope {

using namespace capture;

// kPrimaryMonitor takes primaryMonitor(); any other value goes through chooseMonitor with the
// cursor position. The chosen monitor is read once, and the overlays work on that still picture.
std::optional<TASGScreenCapture::FrozenMonitor> TASGScreenCapture::freezeMonitor(int requested) {
    const std::vector<Rect> monitors = monitorRects();
    const int index = requested == kPrimaryMonitor
                          ? primaryMonitor()
                          : chooseMonitor(requested, monitors, cursorPosition());
    // Both a negative index and one past the monitor list are refused with a failure text.
    if (index < 0 || index >= int(monitors.size())) {
        failure_ = messageText(MessageId::NoScreenToCapture);
        return std::nullopt;
    }
    const Rect monitor = monitors[std::size_t(index)];
    auto picture = readScreen(monitor);
    // readScreen has already set failure_.
    if (!picture)
        return std::nullopt;
    return FrozenMonitor{index, monitor, std::move(*picture)};
}

std::optional<Bitmap> TASGScreenCapture::CaptureSelection() {
    return run(
        [this]() -> std::optional<Bitmap> {
            // The geometry is taken in screen coordinates before the overlay shows; after
            // confirmation the overlay converts it into its bitmap's coordinates.
            takeObjectGeometry();
            auto frozen = freezeMonitor(MonitorNum);
            if (!frozen)
                return std::nullopt;
            TCaptureRectForm overlay(frozen->index, frozen->area, frozen->picture);
            overlay.ShowHint = ShowHint;
            // A cancelled overlay returns nothing with failure_ left empty, which is how callers
            // tell cancelling apart from a failure.
            if (!overlay.runModal())
                return std::nullopt;
            ObjectLeft = overlay.ScreenToBitmapX(ObjectLeft);
            ObjectTop = overlay.ScreenToBitmapY(ObjectTop);
            return overlay.RectBitmap;
        },
        true);
}

// Always works on the primary monitor, whatever MonitorNum says, and is not published. No
// clipboard copy or OnCapture happens, though fBitmap is still replaced.
std::optional<Bitmap> TASGScreenCapture::CapturePolygon() {
    return run(
        [this]() -> std::optional<Bitmap> {
            auto frozen = freezeMonitor(kPrimaryMonitor);
            if (!frozen)
                return std::nullopt;
            TCaptureFreehandForm overlay(frozen->area, frozen->picture);
            overlay.ShowHint = ShowHint;
            if (!overlay.runModal())
                return std::nullopt;
            return overlay.fCapBMP;
        },
        false);
}

// Also fixed to the primary monitor, but published like the other captures.
std::optional<Bitmap> TASGScreenCapture::CaptureIcon() {
    return run(
        [this]() -> std::optional<Bitmap> {
            auto frozen = freezeMonitor(kPrimaryMonitor);
            if (!frozen)
                return std::nullopt;
            TCaptureIconForm overlay(frozen->area, frozen->picture);
            overlay.ShowHint = ShowHint;
            if (!overlay.runModal())
                return std::nullopt;
            return overlay.RectBitmap;
        },
        true);
}

std::optional<Bitmap> TASGScreenCapture::CaptureSpecificSizeSelection(int CaptureWidth,
                                                                      int CaptureHeight) {
    return run(
        [this, CaptureWidth, CaptureHeight]() -> std::optional<Bitmap> {
            auto frozen = freezeMonitor(MonitorNum);
            if (!frozen)
                return std::nullopt;
            TCaptureSpecificRectForm overlay(frozen->index, frozen->area, frozen->picture);
            overlay.setCaptureSize(CaptureWidth, CaptureHeight);
            // Recorded before the overlay runs, so requestedWidth and requestedHeight report the
            // size even when the user cancels.
            fWidth = CaptureWidth;
            fHeight = CaptureHeight;
            overlay.ShowHint = ShowHint;
            if (!overlay.runModal())
                return std::nullopt;
            return overlay.RectBitmap;
        },
        true);
}

std::optional<Bitmap> TASGScreenCapture::CaptureDesktop() {
    // Without the cursor nothing needs the user: the monitor as it is now.
    if (!ShowCursor)
        return SpeedCaptureDesktop();
    return run(
        [this]() -> std::optional<Bitmap> {
            // The geometry is read before both pauses, so it describes the window in front when
            // the capture began.
            takeObjectGeometry();
            // The screen settles for half a second before it is frozen.
            pause(500);
            auto frozen = freezeMonitor(MonitorNum);
            if (!frozen)
                return std::nullopt;
            // The overlay deletes the prompt when the user clicks; otherwise it goes here.
            QPointer<TfrmPosition> prompt = new TfrmPosition;
            const QRect monitor = windowRect(frozen->area);
            // Pinned to the monitor's top-right corner. For a monitor spanning x 0..1919 and a
            // prompt 300 wide, it moves to x 1620.
            prompt->move(monitor.right() + 1 - prompt->frameGeometry().width(), monitor.top());
            prompt->show();
            TCaptureDesktopForm overlay(frozen->index, frozen->area, frozen->picture, prompt);
            const bool ok = overlay.runModal();
            delete prompt.data();
            if (!ok)
                return std::nullopt;
            // A second Delay wait after the click, before the cursor is drawn into the picture.
            pause(Delay);
            ObjectLeft -= frozen->area.left;
            ObjectTop -= frozen->area.top;
            // The picture is the overlay's still image, not a fresh read of the screen.
            Bitmap picture = overlay.frozen();
            drawCursor(picture, {frozen->area.left, frozen->area.top}, false);
            return picture;
        },
        true);
}

std::optional<Bitmap> TASGScreenCapture::CaptureObject() {
    return run(
        [this]() -> std::optional<Bitmap> {
            auto frozen = freezeMonitor(MonitorNum);
            if (!frozen)
                return std::nullopt;
            TCaptureObjectForm overlay(frozen->index, frozen->area, frozen->picture);
            if (!overlay.runModal())
                return std::nullopt;
            // The overlay is off the screen now: the window under the mouse is the user's.
            const Point mouse = cursorPosition();
            const auto window = screen::windowAt(mouse.x, mouse.y);
            const auto area = window ? screen::windowArea(*window) : std::nullopt;
            if (!area) {
                failure_ = messageText(MessageId::NoWindowUnderMouse);
                return std::nullopt;
            }
            // Cut from the still picture, whose origin is the monitor's top-left corner. A window
            // at x 2000 on a monitor starting at 1920 starts at column 80.
            Bitmap picture = frozen->picture.copyRect(
                area->x - frozen->area.left, area->y - frozen->area.top, area->width, area->height);
            // Set here as well, although run also converts every result to Bgr32.
            picture.setFormat(Bitmap::Format::Bgr32);
            return picture;
        },
        true);
}

} // namespace glyphscope
