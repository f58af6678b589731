#pragma once

#include "engine/capture/CaptureGeometry.h"
#include "engine/imaging/Bitmap.h"
#include "platform/WindowQueries.h"

#include <QObject>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace glyphscope {

// Turns part of the screen into a bitmap: a monitor, the whole desktop, the active window, a
// window the user clicks or names, a rectangle or freehand outline the user draws, or a square
// of fixed size the user places. The interactive kinds run one of the full-screen selection
// overlays over a still picture of the screen and return when it closes. Every method returns
// a new picture, or nothing when the overlay closed without a confirmed capture or the screen
// could not be read (failure() then says why). Sizes and positions are screen pixels.
class TASGScreenCapture : public QObject {
    Q_OBJECT
public:
    explicit TASGScreenCapture(QObject* owner = nullptr);

    bool Auto = true;        // a successful capture also goes to the clipboard
    int Delay = 500;         // pause before capturing, milliseconds
    bool Minimize = true;    // the program's windows are minimised while capturing
    bool ShowHint = true;    // the overlays show position and size hints
    bool ShowCursor = false; // the mouse cursor is drawn into desktop and window captures
    // Called after a capture that went to the clipboard step.
    std::function<void(TASGScreenCapture&)> OnCapture;
    // The monitor of monitor-based captures; -1 or no such monitor: the one nearest the mouse.
    int MonitorNum = -1;
    // The window that was in the foreground when the capture began, in the coordinates each
    // method states (relative to the captured picture where it can be).
    int ObjectLeft = 0;
    int ObjectTop = 0;
    int ObjectWidth = 0;
    int ObjectHeight = 0;
    static constexpr const char* Version = "4.2";

    std::optional<Bitmap> CaptureDesktop();
    std::optional<Bitmap> SpeedCaptureDesktop();
    std::optional<Bitmap> CaptureWholeDesktop();
    std::optional<Bitmap> CaptureActiveWindow();
    std::optional<Bitmap> CaptureObject();
    std::optional<Bitmap> CaptureSelection();
    std::optional<Bitmap> CapturePolygon();
    std::optional<Bitmap> CaptureIcon();
    std::optional<Bitmap> CaptureSpecificSizeSelection(int CaptureWidth, int CaptureHeight);
    std::optional<Bitmap> CaptureObjectByHWND(screen::WindowId Handles);
    std::optional<Bitmap> CaptureObjectByTControlp(const QWidget* tcontrolp);

    // The last captured picture (32 bits per pixel); every result is a copy of it.
    const Bitmap& lastPicture() const { return fBitmap; }
    // The size the last fixed-size capture asked for.
    int requestedWidth() const { return fWidth; }
    int requestedHeight() const { return fHeight; }
    // Why the last capture gave nothing although no overlay was cancelled; empty otherwise.
    const std::string& failure() const { return failure_; }

private:
    // What every method does around its own work: minimise, wait, capture, keep the picture,
    // hand it to the clipboard and OnCapture (publish), restore.
    std::optional<Bitmap> run(const std::function<std::optional<Bitmap>()>& work, bool publish);
    void pause(int milliseconds) const;
    // ObjectLeft .. ObjectHeight become the foreground window's rectangle on the screen.
    void takeObjectGeometry();
    // The screen's pixels of area now; nothing (with failure_ set) where they cannot be read.
    std::optional<Bitmap> readScreen(const capture::Rect& area);
    // The still picture an overlay shows: of the requested monitor (by the monitor rule), or
    // of the primary one.
    static constexpr int kPrimaryMonitor = -2;
    struct FrozenMonitor {
        int index;
        capture::Rect area;
        Bitmap picture;
    };
    std::optional<FrozenMonitor> freezeMonitor(int requested);

    Bitmap fBitmap{0, 0, Bitmap::Format::Bgr32};
    int fWidth = 32;
    int fHeight = 32;
    std::string failure_;
};

} // namespace glyphscope
