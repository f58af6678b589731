#include "platform/ImageDecoderQt.h"

#include "platform/ImageDecodeError.h"
#include "platform/ModuleDecoders.h"

#include <QImageReader>
#include <cstring>

namespace glyphscope {
namespace {

// Qt's own limit (256 MB by default) refuses pictures of 8000 x 8000; ours is in pixels, so the
// reader may allocate what the largest allowed picture takes at 4 bytes a pixel.
constexpr int kReaderAllocationMegabytes = int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1;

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

DecodedImage readWithQtImageReader(const std::string& path, const char* format) {
    QImageReader::setAllocationLimit(kReaderAllocationMegabytes);
    QImageReader reader(QString::fromStdString(path), format);
    // The name decides the decoder (as it did with detection on: the named format's decoder is
    // asked first and takes the file). Detection would first load every image plugin to ask
    // it about the content, which costs more than decoding a small picture.
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    if (const QSize size = reader.size();
        size.isValid() && 1LL * size.width() * size.height() > kMaxPicturePixels)
        throw imageDecodeError(path, pictureTooLargeReason(size.width(), size.height()));
    const QImage image = reader.read();
    if (image.isNull())
        throw imageDecodeError(path, reader.errorString().toStdString());
    return toDecodedImage(image);
}

} // namespace glyphscope
