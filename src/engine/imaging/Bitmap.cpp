/*
 * Holds the bitmap's pixels in one byte vector of rows padded to 4 bytes, filled with 0xFF so any
 * new area is white. Resizing and changing format both build a fresh bitmap, copy what carries
 * over and move it into place. copyRect, draw and equality use raw row copies where the layouts
 * match and the pixel accessors where they differ.
 */
#include "engine/imaging/Bitmap.h"

#include <algorithm>
#include <cstring>

namespace glyphscope {

std::ptrdiff_t Bitmap::strideFor(int width, Format format) {
    const std::ptrdiff_t bytes =
        std::ptrdiff_t(std::max(width, 0)) * (format == Format::Bgr24 ? 3 : 4);
    // Rounds up to a multiple of 4; for example, a 24-bit width of 5 is 15 bytes, giving a stride
    // of 16.
    return (bytes + 3) & ~std::ptrdiff_t(3);
}

Bitmap::Bitmap(int width, int height, Format format)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format),
      stride_(strideFor(width, format)),
      pixels_(std::size_t(stride_) * std::size_t(height_), std::uint8_t(0xFF)) {}

void Bitmap::resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size returns early, with no reallocation and no copy.
    if (width == width_ && height == height_)
        return;
    Bitmap resized(width, height, format_);
    const int rows = std::min(height, height_);
    // Only the overlap is copied. For example, going from 10x10 to 6x12 copies 6 pixels of each of
    // the 10 rows, leaving rows 10 and 11 white.
    const std::size_t bytes = std::size_t(std::min(width, width_)) * bytesPerPixel();
    for (int y = 0; y < rows; ++y)
        std::memcpy(resized.row(y), row(y), bytes);
    *this = std::move(resized);
}

void Bitmap::setFormat(Format format) {
    if (format == format_)
        return;
    Bitmap converted(width_, height_, format);
    const int from = bytesPerPixel();
    const int to = converted.bytesPerPixel();
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* s = row(y);
        std::uint8_t* d = converted.row(y);
        for (int x = 0; x < width_; ++x, s += from, d += to) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            // Converting to 32-bit sets the fourth byte to 0; pixel() never reads it.
            if (to == 4)
                d[3] = 0;
        }
    }
    *this = std::move(converted);
}

void Bitmap::fill(Colour c) {
    const int bpp = bytesPerPixel();
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* p = row(y);
        for (int x = 0; x < width_; ++x, p += bpp) {
            p[0] = blueOf(c);
            p[1] = greenOf(c);
            p[2] = redOf(c);
        }
    }
}

Bitmap Bitmap::copyRect(int x, int y, int w, int h) const {
    Bitmap result(w, h);
    // The loop uses result's clamped size, so a negative w or h gives an empty bitmap.
    for (int ry = 0; ry < result.height(); ++ry)
        for (int rx = 0; rx < result.width(); ++rx) {
            const Colour c = pixel(x + rx, y + ry);
            // Reading outside this bitmap gives kInvalidColour, and skipping it leaves the white
            // fill.
            if (c != kInvalidColour)
                result.setPixel(rx, ry, c);
        }
    return result;
}

void Bitmap::draw(const Bitmap& source, int x, int y) {
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + source.width(), width_);
    const int y1 = std::min(y + source.height(), height_);
    // x0..x1 and y0..y1 are the clipped target span; the matching source position is the target
    // position minus (x, y).
    if (x0 >= x1 || y0 >= y1)
        return;
    // Matching layouts copy whole row segments. Mixed layouts go pixel by pixel through the colour
    // value, dropping any fourth byte.
    if (source.format() == format_) {
        const int bpp = bytesPerPixel();
        for (int ty = y0; ty < y1; ++ty)
            std::memcpy(row(ty) + x0 * bpp, source.row(ty - y) + (x0 - x) * bpp,
                        std::size_t(x1 - x0) * bpp);
        return;
    }
    for (int ty = y0; ty < y1; ++ty)
        for (int tx = x0; tx < x1; ++tx)
            setPixel(tx, ty, source.pixel(tx - x, ty - y));
}

bool Bitmap::operator==(const Bitmap& other) const {
    if (width_ != other.width_ || height_ != other.height_)
        return false;
    if (width_ <= 0 || height_ <= 0)
        return true; // no pixels, and no rows to point at
    if (format_ == Format::Bgr24 && other.format_ == Format::Bgr24) {
        // Row by row: the bytes past a row's last pixel are padding. (The fourth byte of a
        // 32-bit pixel is not part of its colour, so those are compared pixel by pixel.)
        const std::size_t bytes = std::size_t(width_) * 3;
        for (int y = 0; y < height_; ++y)
            if (std::memcmp(row(y), other.row(y), bytes) != 0)
                return false;
        return true;
    }
    // Mixed layouts, and two 32-bit bitmaps, compare colour values, so row padding and the fourth
    // byte never count.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (pixel(x, y) != other.pixel(x, y))
                return false;
    return true;
}

} // namespace glyphscope
