#include "gui/widgets/BitmapPicture.h"

namespace glyphscope {

QImage bitmapPicture(const Bitmap& bitmap) {
    if (bitmap.empty())
        return {};
    // Both layouts keep blue, green, red in memory order: 24-bit rows are BGR888, 32-bit rows
    // are the little-endian RGB32 words.
    const QImage::Format format =
        bitmap.format() == Bitmap::Format::Bgr24 ? QImage::Format_BGR888 : QImage::Format_RGB32;
    return QImage(bitmap.data(), bitmap.width(), bitmap.height(), qsizetype(bitmap.stride()),
                  format)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace glyphscope
