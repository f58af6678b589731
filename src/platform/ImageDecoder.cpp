#include "platform/ImageDecoder.h"

#include "platform/Error.h"
#include "platform/ImageDecoderQt.h"

#include <QImageReader>
#include <cstring>

namespace glyphscope {
namespace {

const char* qtFormatName(RasterFormat format) {
    switch (format) {
    case RasterFormat::Bmp:
        return "bmp";
    case RasterFormat::Jpeg:
        return "jpeg";
    case RasterFormat::Png:
        return "png";
    case RasterFormat::Gif:
        return "gif";
    case RasterFormat::Ico:
        return "ico";
    }
    return "";
}

} // namespace

DecodedImage toDecodedImage(const QImage& image) {
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    DecodedImage decoded;
    decoded.width = straight.width();
    decoded.height = straight.height();
    decoded.argb.resize(std::size_t(decoded.width) * std::size_t(decoded.height));
    for (int y = 0; y < decoded.height; ++y)
        std::memcpy(decoded.argb.data() + std::size_t(y) * decoded.width, straight.constScanLine(y),
                    std::size_t(decoded.width) * sizeof(std::uint32_t));
    return decoded;
}

DecodedImage decodeRasterImage(const std::string& path, RasterFormat format) {
    QImageReader reader(QString::fromStdString(path), qtFormatName(format));
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (image.isNull())
        throw Error(ErrorKind::Decode, "Cannot read the image \"" + path +
                                           "\": " + reader.errorString().toStdString());
    return toDecodedImage(image);
}

} // namespace glyphscope
