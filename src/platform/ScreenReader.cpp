#include "platform/ScreenReader.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace glyphscope::screen {

bool canRead() {
    return QGuiApplication::instance() && QGuiApplication::platformName() == "xcb" &&
           QGuiApplication::primaryScreen();
}

std::optional<DecodedImage> grab(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0 || !canRead())
        return std::nullopt;
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Window 0 is the root window, whose coordinates are those of the virtual desktop.
    const QImage image =
        screen->grabWindow(0, x, y, width, height).toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return std::nullopt;
    DecodedImage pixels{image.width(), image.height(), {}};
    pixels.argb.reserve(std::size_t(image.width()) * std::size_t(image.height()));
    for (int row = 0; row < image.height(); ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        pixels.argb.insert(pixels.argb.end(), line, line + image.width());
    }
    return pixels;
}

} // namespace glyphscope::screen
