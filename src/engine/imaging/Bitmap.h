#pragma once

#include "platform/RasterView.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace glyphscope {

// A colour value as the pixel operations read and write it: 0x00BBGGRR, red in the lowest byte.
using Colour = std::uint32_t;

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kRed = 0x0000FF;
// What reading outside a bitmap gives: neither black nor white, so never ink and never paper.
inline constexpr Colour kInvalidColour = 0xFFFFFFFF;

constexpr std::uint8_t redOf(Colour c) {
    return c & 0xFF;
}
constexpr std::uint8_t greenOf(Colour c) {
    return (c >> 8) & 0xFF;
}
constexpr std::uint8_t blueOf(Colour c) {
    return (c >> 16) & 0xFF;
}
constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Colour(r) | (Colour(g) << 8) | (Colour(b) << 16);
}

// A top-down raster of 24-bit pixels (bytes blue, green, red), or of 32-bit pixels (blue,
// green, red, unused) where an operation needs that layout. Rows are padded to a multiple of
// 4 bytes. A new or enlarged bitmap is white where nothing was written. Copies are deep.
class Bitmap {
public:
    enum class Format { Bgr24, Bgr32 };

    Bitmap() = default;
    Bitmap(int width, int height, Format format = Format::Bgr24);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    Format format() const { return format_; }
    int bytesPerPixel() const { return format_ == Format::Bgr24 ? 3 : 4; }
    std::ptrdiff_t stride() const { return stride_; }

    // Raw row access for the hot loops: row y starts at row(y), pixel x at x * bytesPerPixel().
    std::uint8_t* row(int y) { return pixels_.data() + y * stride_; }
    const std::uint8_t* row(int y) const { return pixels_.data() + y * stride_; }
    // Whole buffer, rows top-down with their padding.
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }
    std::size_t byteSize() const { return pixels_.size(); }

    // The colour value at (x, y); kInvalidColour outside the bitmap.
    Colour pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return kInvalidColour;
        const std::uint8_t* p = row(y) + x * bytesPerPixel();
        return rgb(p[2], p[1], p[0]);
    }
    // Writes the colour value at (x, y); positions outside the bitmap are ignored.
    void setPixel(int x, int y, Colour c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return;
        std::uint8_t* p = row(y) + x * bytesPerPixel();
        p[0] = blueOf(c);
        p[1] = greenOf(c);
        p[2] = redOf(c);
    }

    // Changes the size, keeping the pixels of the overlapping top-left area; new area is white.
    void resize(int width, int height);
    // Converts the pixel layout in place; the colours stay.
    void setFormat(Format format);
    void fill(Colour c);
    // Empties the bitmap (0 x 0), keeping its format.
    void clear() { resize(0, 0); }

    // Copies the rectangle (x, y, w, h) of this bitmap into a new 24-bit bitmap; parts outside
    // this bitmap come out white.
    Bitmap copyRect(int x, int y, int w, int h) const;
    // Draws source at (x, y) onto this bitmap, pixel for pixel; what falls outside is clipped.
    void draw(const Bitmap& source, int x, int y);

    RasterView view() { return RasterView{pixels_.data(), width_, height_, stride_}; }

    bool operator==(const Bitmap& other) const;

private:
    static std::ptrdiff_t strideFor(int width, Format format);

    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::Bgr24;
    std::ptrdiff_t stride_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace glyphscope
