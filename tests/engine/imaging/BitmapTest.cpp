#include "engine/imaging/Bitmap.h"

#include <gtest/gtest.h>

using namespace glyphscope;

TEST(Bitmap, NewAndEnlargedAreaIsWhiteAndOutsideIsInvalid) {
    Bitmap b(3, 2);
    EXPECT_EQ(b.pixel(2, 1), kWhite);
    EXPECT_EQ(b.pixel(3, 0), kInvalidColour);
    EXPECT_EQ(b.pixel(-1, 0), kInvalidColour);
    b.setPixel(1, 1, rgb(10, 20, 30));
    EXPECT_EQ(b.row(1)[3], 30); // blue first
    EXPECT_EQ(b.row(1)[5], 10);
    b.resize(5, 4);
    EXPECT_EQ(b.pixel(1, 1), rgb(10, 20, 30));
    EXPECT_EQ(b.pixel(4, 3), kWhite);
}

TEST(Bitmap, RowsArePaddedToFourBytes) {
    struct Case {
        int width;
        Bitmap::Format format;
        std::ptrdiff_t stride;
    };
    for (const Case& c : {Case{1, Bitmap::Format::Bgr24, 4}, Case{3, Bitmap::Format::Bgr24, 12},
                          Case{5, Bitmap::Format::Bgr24, 16}, Case{3, Bitmap::Format::Bgr32, 12}}) {
        Bitmap b(c.width, 2, c.format);
        EXPECT_EQ(b.stride(), c.stride) << c.width;
        EXPECT_EQ(b.row(1) - b.row(0), c.stride);
    }
}

TEST(Bitmap, FormatChangeKeepsColours) {
    Bitmap b(2, 2);
    b.setPixel(0, 1, rgb(1, 2, 3));
    b.setFormat(Bitmap::Format::Bgr32);
    EXPECT_EQ(b.pixel(0, 1), rgb(1, 2, 3));
    EXPECT_EQ(b.pixel(1, 1), kWhite);
}

// Equal means the same size and the same colour at every pixel: the bytes that pad a row and
// the unused fourth byte of a 32-bit pixel do not count, nor does the format.
TEST(Bitmap, EqualityComparesColoursOnly) {
    Bitmap a(3, 2), b(3, 2);
    b.row(1)[9] = 0x12; // padding after the last pixel of a 3-pixel 24-bit row
    EXPECT_EQ(a, b);
    b.setPixel(2, 1, rgb(1, 2, 3));
    EXPECT_NE(a, b);

    Bitmap wide = a;
    wide.setFormat(Bitmap::Format::Bgr32);
    wide.row(0)[3] = 0x34; // the fourth byte of the first pixel
    EXPECT_EQ(a, wide);
    EXPECT_NE(Bitmap(3, 2), Bitmap(2, 3));
    EXPECT_EQ(Bitmap(0, 4), Bitmap(0, 4)); // no pixels, no rows to read
}
