#include "engine/imaging/GreyConversions.h"

#include "engine/common/MessageError.h"
#include "engine/imaging/Arithmetic.h"

#include <array>

namespace glyphscope {
namespace {

// The grab grey of one pixel depends on three bytes; its three weighted parts are tabulated
// once so the loop needs no floating point. Each part is exact in extended precision before
// the final rounding, so the sum is formed from the same values the formula uses.
struct GrabGreyTables {
    std::array<long double, 256> red, green, blue;
    GrabGreyTables() {
        for (int v = 0; v < 256; ++v) {
            red[v] = 0.3L * v;
            green[v] = 0.6L * v;
            blue[v] = 0.1L * v;
        }
    }
};

} // namespace

void Grayscale(Bitmap& bitmap) {
    if (bitmap.format() != Bitmap::Format::Bgr24)
        throw messageError(ErrorKind::Unsupported, MessageId::NotTrueColour);
    for (int y = 0; y < bitmap.height(); ++y) {
        std::uint8_t* p = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x, p += 3) {
            const std::uint16_t sum = std::uint16_t(77 * p[2] + 151 * p[1] + 28 * p[0]);
            p[0] = p[1] = p[2] = std::uint8_t(sum >> 8);
        }
    }
}

Bitmap& GrayscaleForGrab(Bitmap& bitmap) {
    static const GrabGreyTables tables;
    // A pixel's grey depends only on its colour; neighbouring pixels often share one.
    Colour lastColour = kInvalidColour;
    std::uint8_t lastGrey = 0;
    const int bpp = bitmap.bytesPerPixel();
    for (int y = 0; y < bitmap.height(); ++y) {
        std::uint8_t* p = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x, p += bpp) {
            const Colour colour = rgb(p[2], p[1], p[0]);
            if (colour != lastColour) {
                lastColour = colour;
                lastGrey = std::uint8_t(
                    roundHalfEven(tables.red[p[2]] + tables.green[p[1]] + tables.blue[p[0]]));
            }
            p[0] = p[1] = p[2] = lastGrey;
        }
    }
    return bitmap;
}

void NonWhiteToBlack(Bitmap& bitmap) {
    bitmap.setFormat(Bitmap::Format::Bgr24);
    for (int y = 0; y < bitmap.height(); ++y) {
        std::uint8_t* p = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x, p += 3)
            if ((p[0] & p[1] & p[2]) != 0xFF)
                p[0] = p[1] = p[2] = 0;
    }
}

void InvertImage(Bitmap& bitmap) {
    if (bitmap.format() != Bitmap::Format::Bgr24 && bitmap.format() != Bitmap::Format::Bgr32)
        throw messageError(ErrorKind::Unsupported, MessageId::FormatNotSupported);
    if (bitmap.height() < 2)
        throw messageError(ErrorKind::InvalidArgument, MessageId::PictureTooShort);
    std::uint8_t* bytes = bitmap.data();
    for (std::size_t i = 0; i < bitmap.byteSize(); ++i)
        bytes[i] = std::uint8_t(255 - bytes[i]);
}

} // namespace glyphscope
