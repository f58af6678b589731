/*
 * Converts between the engine's Bitmap and QImage one pixel at a time through the colour channels.
 * The Qt side is opaque RGB32 and the engine side is Bgr32, so alpha is dropped in both
 * directions.
 */
#include "gui/capture/CapturePictures.h"

namespace glyphscope::capture {

QImage pictureImage(const Bitmap& bitmap) {
    // An empty bitmap gives a null QImage instead of a zero-size allocation.
    if (bitmap.empty())
        return {};
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            const Colour c = bitmap.pixel(x, y);
            line[x] = qRgb(redOf(c), greenOf(c), blueOf(c));
        }
    }
    return image;
}

Bitmap imageBitmap(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Bitmap bitmap(rgb.width(), rgb.height(), Bitmap::Format::Bgr32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            bitmap.setPixel(x, y, glyphscope::rgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
    }
    return bitmap;
}

} // namespace glyphscope::capture
