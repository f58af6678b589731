#include "gui/widgets/BitmapPicture.h"

#include <QPainter>
#include <cstring>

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

Bitmap pictureBitmap(const QImage& image) {
    if (image.isNull())
        return {};
    QImage flat(image.size(), QImage::Format_BGR888);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, image);
    Bitmap bitmap(flat.width(), flat.height());
    const auto rowBytes = std::size_t(flat.width()) * 3;
    for (int y = 0; y < flat.height(); ++y)
        std::memcpy(bitmap.row(y), flat.constScanLine(y), rowBytes);
    return bitmap;
}

} // namespace glyphscope
