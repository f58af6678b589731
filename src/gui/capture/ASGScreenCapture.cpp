/*
 * Implements the captures that need no overlay. Every capture goes through run, which clears
 * failure_, minimises the program's windows through a scoped MinimizedWindows, and waits Delay
 * milliseconds with user input held back. run then calls the given work and, on success, keeps the
 * result in fBitmap as Bgr32 and returns a copy. The desktop captures first record the foreground
 * window in ObjectLeft..ObjectHeight, then shift it to the captured picture's origin. readScreen
 * is the single place that reads pixels and records the source's failure text.
 */
#include "gui/capture/ASGScreenCapture.h"

#include "engine/capture/ScreenSource.h"
#include "engine/common/Messages.h"
#include "gui/capture/CapturePictures.h"
#include "gui/capture/ScreenPoints.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace glyphscope {

using namespace capture;

namespace {

// The program's windows minimised for one capture and brought back however it ends.
class MinimizedWindows {
public:
    // Only visible, not yet minimised windows other than popups and tooltips are listed, so the
    // destructor brings back just the ones it changed.
    explicit MinimizedWindows(bool minimize) {
        if (!minimize)
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->isMinimized() && w->windowType() != Qt::Popup &&
                w->windowType() != Qt::ToolTip) {
                windows_.push_back(w);
                w->showMinimized();
            }
    }
    // Runs on every way out of run, including a failed capture or an exception unwinding through
    // it. The minimised flag is cleared before show.
    ~MinimizedWindows() {
        for (QWidget* w : windows_)
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        for (QWidget* w : windows_)
            w->show();
    }
    // Copying is forbidden so the windows are restored exactly once.
    MinimizedWindows(const MinimizedWindows&) = delete;
    MinimizedWindows& operator=(const MinimizedWindows&) = delete;

private:
    std::vector<QWidget*> windows_;
};

} // namespace

TASGScreenCapture::TASGScreenCapture(QObject* owner) : QObject(owner) {}

void TASGScreenCapture::pause(int milliseconds) const {
    // Zero or a negative delay returns at once without spinning an event loop.
    if (milliseconds <= 0)
        return;
    // The windows being minimised and the screen beneath them get drawn meanwhile; the user's
    // clicks and keys wait until the capture has begun.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

std::optional<Bitmap> TASGScreenCapture::run(const std::function<std::optional<Bitmap>()>& work,
                                             bool publish) {
    // Cleared first so failure() only ever describes this capture.
    failure_.clear();
    MinimizedWindows minimized(Minimize);
    pause(Delay);
    std::optional<Bitmap> picture = work();
    // On failure fBitmap keeps the previous picture, and nothing is published.
    if (!picture)
        return std::nullopt;
    fBitmap = std::move(*picture);
    fBitmap.setFormat(Bitmap::Format::Bgr32);
    // The returned bitmap is a copy; fBitmap stays as lastPicture.
    Bitmap result = fBitmap;
    if (publish) {
        // Auto only matters when publish is set. OnCapture runs after the clipboard has the
        // picture.
        if (Auto)
            QApplication::clipboard()->setImage(capture::pictureImage(fBitmap));
        if (OnCapture)
            OnCapture(*this);
    }
    return result;
}

void TASGScreenCapture::takeObjectGeometry() {
    const auto window = screen::activeWindow();
    const auto area = window ? screen::windowArea(*window) : std::nullopt;
    // Without an active window or its area, the Object fields keep their earlier values.
    if (!area)
        return;
    ObjectLeft = area->x;
    ObjectTop = area->y;
    ObjectWidth = area->width;
    ObjectHeight = area->height;
}

std::optional<Bitmap> TASGScreenCapture::readScreen(const Rect& area) {
    ScreenSource source = ScreenSource::forSession();
    auto picture = source.read(area);
    if (!picture)
        failure_ = source.failure();
    return picture;
}

std::optional<Bitmap> TASGScreenCapture::SpeedCaptureDesktop() {
    return run(
        [this]() -> std::optional<Bitmap> {
            takeObjectGeometry();
            const std::vector<Rect> monitors = monitorRects();
            // For example, monitor 1 chosen with its left edge at 1920: a foreground window at x
            // 2000 ends with ObjectLeft 80, relative to the picture.
            const int m = chooseMonitor(MonitorNum, monitors, cursorPosition());
            if (m < 0)
                return readScreen({});
            const Rect monitor = monitors[std::size_t(m)];
            ObjectLeft -= monitor.left;
            ObjectTop -= monitor.top;
            auto picture = readScreen(monitor);
            if (picture && ShowCursor)
                drawCursor(*picture, {monitor.left, monitor.top}, true);
            return picture;
        },
        true);
}

std::optional<Bitmap> TASGScreenCapture::CaptureWholeDesktop() {
    return run(
        [this]() -> std::optional<Bitmap> {
            takeObjectGeometry();
            const Rect desktop = virtualDesktop(monitorRects());
            ObjectLeft -= desktop.left;
            ObjectTop -= desktop.top;
            auto picture = readScreen(desktop);
            if (picture && ShowCursor)
                drawCursor(*picture, {desktop.left, desktop.top}, true);
            return picture;
        },
        true);
}

std::optional<Bitmap> TASGScreenCapture::CaptureActiveWindow() {
    return run(
        [this]() -> std::optional<Bitmap> {
            const auto window = screen::activeWindow();
            const auto area = window ? screen::windowArea(*window) : std::nullopt;
            if (!area) {
                failure_ = messageText(MessageId::NoActiveWindow);
                return std::nullopt;
            }
            // windowArea gives x, y, width, height, while Rect takes left, top, right, bottom: x
            // 100 with width 300 becomes right 400.
            auto picture =
                readScreen({area->x, area->y, area->x + area->width, area->y + area->height});
            if (picture && ShowCursor)
                drawCursor(*picture, {area->x, area->y}, false);
            return picture;
        },
        true);
}

// Neither the object geometry nor the cursor is touched here.
std::optional<Bitmap> TASGScreenCapture::CaptureObjectByHWND(screen::WindowId Handles) {
    return run(
        [this, Handles]() -> std::optional<Bitmap> {
            const auto area = screen::windowArea(Handles);
            if (!area) {
                failure_ = messageText(MessageId::NoSuchWindow);
                return std::nullopt;
            }
            return readScreen({area->x, area->y, area->x + area->width, area->y + area->height});
        },
        true);
}

std::optional<Bitmap> TASGScreenCapture::CaptureObjectByTControlp(const QWidget* tcontrolp) {
    // The control's top-left corner, in global coordinates, converted to device pixels, picks the
    // window.
    const Point at = devicePoint(tcontrolp->mapToGlobal(QPoint(0, 0)));
    const auto window = screen::windowAt(at.x, at.y);
    if (!window) {
        // This early return bypasses run, so failure_ is set here directly.
        failure_ = messageText(MessageId::NoWindowAtControl);
        return std::nullopt;
    }
    return CaptureObjectByHWND(*window);
}

} // namespace glyphscope
