// The PNG and JPEG decoders give the pixels Qt's readers give for the same file, over pictures
// of every colour layout written here with libpng and libjpeg; cut-off files and files that are
// not regular are errors.

#include "platform/Error.h"
#include "platform/ImageDecoder.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

#include <QImage>
#include <QImageReader>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <jpeglib.h>
#include <png.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

using namespace glyphscope;
using glyphscope::testing::TempFolder;
using glyphscope::testing::Watchdog;

namespace {

constexpr int kWidth = 45; // odd sizes: partial chroma blocks, partial interlace passes
constexpr int kHeight = 31;

// A sample that covers the whole range of maxValue, different in every channel.
unsigned sampleAt(int x, int y, int channel, unsigned maxValue) {
    const unsigned hash =
        unsigned(x) * 73856093u ^ unsigned(y) * 19349663u ^ unsigned(channel + 1) * 83492791u;
    return (hash ^ hash >> 13) % (maxValue + 1);
}

// Compares the decoder's pixels with Qt's reader's for the file at path.
void expectSameAsQt(const std::string& path, RasterFormat format, const char* qtFormat) {
    QImageReader reader(QString::fromStdString(path), qtFormat);
    const QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(expected.isNull()) << reader.errorString().toStdString();
    const DecodedImage actual = decodeRasterImage(path, format);
    ASSERT_EQ(actual.width, expected.width());
    ASSERT_EQ(actual.height, expected.height());
    int differences = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const std::uint32_t mine = actual.argb[std::size_t(y) * actual.width + x];
            const std::uint32_t qt = expected.pixel(x, y);
            if (mine != qt && differences++ < 3)
                ADD_FAILURE() << std::hex << "pixel " << std::dec << x << "," << y << std::hex
                              << ": 0x" << mine << ", Qt 0x" << qt;
        }
    EXPECT_EQ(differences, 0);
}

// ---- PNG files written with libpng ----

struct PngLayout {
    const char* name;
    int colourType;
    int bitDepth;
    bool interlaced = false;
    bool transparency = false; // tRNS: a key colour, or alphas for half the palette
    int paletteSize = 0;       // smaller than the index range: some indexes are past it
};

// The plain data the writer reads; the writer holds nothing with a destructor, as libpng
// leaves it by longjmp.
struct PngPicture {
    const PngLayout* layout;
    png_bytepp rows;
    png_colorp palette;
    png_bytep alphas;
    png_color_16* key;
};

bool writePng(const char* path, const PngPicture* picture) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    const PngLayout& layout = *picture->layout;
    png_init_io(png, file);
    png_set_check_for_invalid_index(png, 0); // indexes past the palette are the point
    png_set_IHDR(png, info, kWidth, kHeight, layout.bitDepth, layout.colourType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (layout.paletteSize)
        png_set_PLTE(png, info, picture->palette, layout.paletteSize);
    if (layout.transparency)
        png_set_tRNS(png, info, picture->alphas, layout.paletteSize / 2, picture->key);
    png_write_info(png, info);
    png_write_image(png, picture->rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

int channelsOf(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

void writePngPicture(const std::string& path, const PngLayout& layout) {
    const int channels = channelsOf(layout.colourType);
    const unsigned maxValue = (1u << layout.bitDepth) - 1;
    const std::size_t rowBytes = (std::size_t(kWidth) * channels * layout.bitDepth + 7) / 8;
    std::vector<std::vector<png_byte>> rows(kHeight, std::vector<png_byte>(rowBytes));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < channels; ++c) {
                // Every 5th pixel repeats pixel (3, 2), the tRNS key.
                const bool keyed = (x + y) % 5 == 0;
                const unsigned value = sampleAt(keyed ? 3 : x, keyed ? 2 : y, c, maxValue);
                const std::size_t bit = (std::size_t(x) * channels + c) * layout.bitDepth;
                png_byte* at = rows[std::size_t(y)].data() + bit / 8;
                if (layout.bitDepth == 16) {
                    at[0] = png_byte(value >> 8);
                    at[1] = png_byte(value);
                } else {
                    at[0] |= png_byte(value << (8 - layout.bitDepth - bit % 8));
                }
            }
    std::vector<png_bytep> rowPointers;
    for (auto& row : rows)
        rowPointers.push_back(row.data());

    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    for (int i = 0; i < layout.paletteSize; ++i) {
        palette.push_back({png_byte(sampleAt(i, 0, 0, 255)), png_byte(sampleAt(i, 0, 1, 255)),
                           png_byte(sampleAt(i, 0, 2, 255))});
        alphas.push_back(png_byte(sampleAt(i, 0, 3, 255)));
    }
    png_color_16 key{};
    key.gray = png_uint_16(sampleAt(3, 2, 0, maxValue));
    key.red = key.gray;
    key.green = png_uint_16(sampleAt(3, 2, 1, maxValue));
    key.blue = png_uint_16(sampleAt(3, 2, 2, maxValue));
    const PngPicture picture{&layout, rowPointers.data(), palette.data(), alphas.data(), &key};
    ASSERT_TRUE(writePng(path.c_str(), &picture)) << layout.name;
}

const PngLayout kPngLayouts[] = {
    {"grey1", PNG_COLOR_TYPE_GRAY, 1},
    {"grey2", PNG_COLOR_TYPE_GRAY, 2},
    {"grey4", PNG_COLOR_TYPE_GRAY, 4},
    {"grey8", PNG_COLOR_TYPE_GRAY, 8},
    {"grey16", PNG_COLOR_TYPE_GRAY, 16},
    {"grey1-key", PNG_COLOR_TYPE_GRAY, 1, false, true},
    {"grey4-key", PNG_COLOR_TYPE_GRAY, 4, false, true},
    {"grey8-key", PNG_COLOR_TYPE_GRAY, 8, false, true},
    {"grey16-key", PNG_COLOR_TYPE_GRAY, 16, false, true},
    {"grey-alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
    {"grey-alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
    {"rgb8", PNG_COLOR_TYPE_RGB, 8},
    {"rgb16", PNG_COLOR_TYPE_RGB, 16},
    {"rgb8-key", PNG_COLOR_TYPE_RGB, 8, false, true},
    {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8},
    {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
    {"palette1", PNG_COLOR_TYPE_PALETTE, 1, false, false, 2},
    {"palette1-short", PNG_COLOR_TYPE_PALETTE, 1, false, false, 1},
    {"palette2-alphas", PNG_COLOR_TYPE_PALETTE, 2, false, true, 4},
    {"palette4-short", PNG_COLOR_TYPE_PALETTE, 4, false, true, 11},
    {"palette8-short", PNG_COLOR_TYPE_PALETTE, 8, false, true, 200},
    {"interlaced-rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
    {"interlaced-palette4", PNG_COLOR_TYPE_PALETTE, 4, true, true, 16},
    {"interlaced-grey16-key", PNG_COLOR_TYPE_GRAY, 16, true, true},
    {"interlaced-grey2", PNG_COLOR_TYPE_GRAY, 2, true},
};

// ---- JPEG files written with libjpeg ----

struct JpegLayout {
    const char* name;
    int components;
    J_COLOR_SPACE input;
    J_COLOR_SPACE stored;
    int lumaSampling = 1; // horizontal x vertical factors of the first component
    int lumaSamplingDown = 1;
    bool progressive = false;
};

void writeJpegPicture(const std::string& path, const JpegLayout& layout) {
    std::vector<JSAMPLE> samples;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < layout.components; ++c) // gradients, edges and noise
                samples.push_back(JSAMPLE(
                    (x * 5 + y * 3 + c * 60 + (x > 20 ? 90 : 0) + int(sampleAt(x, y, c, 31))) %
                    256));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct encoder;
    jpeg_error_mgr errors;
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    jpeg_stdio_dest(&encoder, file);
    encoder.image_width = kWidth;
    encoder.image_height = kHeight;
    encoder.input_components = layout.components;
    encoder.in_color_space = layout.input;
    jpeg_set_defaults(&encoder);
    jpeg_set_colorspace(&encoder, layout.stored);
    jpeg_set_quality(&encoder, 90, TRUE);
    encoder.comp_info[0].h_samp_factor = layout.lumaSampling;
    encoder.comp_info[0].v_samp_factor = layout.lumaSamplingDown;
    if (layout.progressive)
        jpeg_simple_progression(&encoder);
    jpeg_start_compress(&encoder, TRUE);
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW row = samples.data() +
                       std::size_t(encoder.next_scanline) * kWidth * std::size_t(layout.components);
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    ASSERT_EQ(std::fclose(file), 0);
}

const JpegLayout kJpegLayouts[] = {
    {"ycbcr-420", 3, JCS_RGB, JCS_YCbCr, 2, 2},
    {"ycbcr-422", 3, JCS_RGB, JCS_YCbCr, 2, 1},
    {"ycbcr-444", 3, JCS_RGB, JCS_YCbCr},
    {"ycbcr-420-progressive", 3, JCS_RGB, JCS_YCbCr, 2, 2, true},
    {"stored-rgb", 3, JCS_RGB, JCS_RGB},
    {"grey", 1, JCS_GRAYSCALE, JCS_GRAYSCALE},
    {"grey-progressive", 1, JCS_GRAYSCALE, JCS_GRAYSCALE, 1, 1, true},
    {"cmyk", 4, JCS_CMYK, JCS_CMYK},
    {"ycck", 4, JCS_CMYK, JCS_YCCK, 2, 2},
};

// ---- BMP files ----

void putLittle(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(char(value >> (8 * i)));
}

// A 24-bit uncompressed BMP with an info header of infoBytes, `gap` bytes between the headers
// and the rows, its rows stored top-down when topDown.
std::string plainBmp(int infoBytes, bool topDown, int gap) {
    const std::uint32_t rowBytes = (kWidth * 3 + 3) & ~3u;
    std::string bytes = "BM";
    putLittle(bytes, 14 + infoBytes + gap + rowBytes * kHeight, 4);
    putLittle(bytes, 0, 4);
    putLittle(bytes, 14 + infoBytes + gap, 4);
    putLittle(bytes, infoBytes, 4);
    putLittle(bytes, kWidth, 4);
    putLittle(bytes, topDown ? std::uint32_t(-kHeight) : kHeight, 4);
    putLittle(bytes, 1, 2);
    putLittle(bytes, 24, 2);
    putLittle(bytes, 0, 4); // uncompressed
    bytes.resize(14 + infoBytes + gap, '\0');
    for (int stored = 0; stored < kHeight; ++stored) {
        const int y = topDown ? stored : kHeight - 1 - stored;
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c)
                bytes.push_back(char(sampleAt(x, y, c, 255)));
        bytes.resize(bytes.size() + rowBytes - kWidth * 3, '\0');
    }
    return bytes;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(RasterDecoder, PngPixelsEqualQtsReaderForEveryLayout) {
    TempFolder scratch;
    for (const PngLayout& layout : kPngLayouts) {
        SCOPED_TRACE(layout.name);
        const std::string path = scratch.file(std::string(layout.name) + ".png");
        writePngPicture(path, layout);
        expectSameAsQt(path, RasterFormat::Png, "png");
    }
}

// Qt's reader reads this layout's three channels into a four-channel row, which shifts every
// pixel; the decoder gives the 16-bit RGB picture's pixels with its key colour transparent.
TEST(RasterDecoder, SixteenBitRgbPngWithAKeyColourHasThatColourTransparent) {
    TempFolder scratch;
    const std::string keyed = scratch.file("rgb16-key.png");
    writePngPicture(keyed, {"rgb16-key", PNG_COLOR_TYPE_RGB, 16, false, true});
    const std::string plain = scratch.file("rgb16.png");
    writePngPicture(plain, {"rgb16", PNG_COLOR_TYPE_RGB, 16});
    const DecodedImage opaque = decodeRasterImage(plain, RasterFormat::Png);
    const DecodedImage image = decodeRasterImage(keyed, RasterFormat::Png);
    ASSERT_EQ(image.argb.size(), opaque.argb.size());
    const std::uint32_t keyColour = opaque.argb[3 + 2 * kWidth] & 0xFFFFFF;
    int transparent = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = std::size_t(y) * kWidth + x;
            const bool key = (opaque.argb[i] & 0xFFFFFF) == keyColour;
            transparent += key;
            EXPECT_EQ(image.argb[i], opaque.argb[i] & (key ? 0x00FFFFFFu : 0xFFFFFFFFu))
                << x << "," << y;
        }
    EXPECT_GT(transparent, kWidth * kHeight / 6);
}

TEST(RasterDecoder, JpegPixelsEqualQtsReaderForEveryLayout) {
    TempFolder scratch;
    for (const JpegLayout& layout : kJpegLayouts) {
        SCOPED_TRACE(layout.name);
        const std::string path = scratch.file(std::string(layout.name) + ".jpg");
        writeJpegPicture(path, layout);
        expectSameAsQt(path, RasterFormat::Jpeg, "jpeg");
    }
}

// Plain 24-bit BMPs are read directly, every other kind by Qt's reader in the decoder module:
// both give Qt's pixels.
TEST(RasterDecoder, BmpPixelsEqualQtsReader) {
    TempFolder scratch;
    QImage colours(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            colours.setPixel(x, y, 0xFF000000u | sampleAt(x, y, 0, 0xFFFFFF));
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"bottom-up", plainBmp(40, false, 0)},
        {"top-down", plainBmp(40, true, 0)},
        {"v4-header", plainBmp(108, false, 0)},
        {"v5-header-top-down", plainBmp(124, true, 0)},
        {"gap-before-rows", plainBmp(40, false, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch.file(std::string(c.name) + ".bmp");
        std::ofstream(path, std::ios::binary) << c.bytes;
        expectSameAsQt(path, RasterFormat::Bmp, "bmp");
    }
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Indexed8}) {
        SCOPED_TRACE(format);
        const std::string path = scratch.file("qt-" + std::to_string(format) + ".bmp");
        ASSERT_TRUE(colours.convertToFormat(format).save(QString::fromStdString(path), "bmp"));
        expectSameAsQt(path, RasterFormat::Bmp, "bmp");
    }
}

// A file cut short, even by its end marker alone, is an error naming the file, never a crash or
// a picture with a made-up part.
TEST(RasterDecoder, CutOffFilesAreDecodeErrors) {
    TempFolder scratch;
    const std::string png = scratch.file("whole.png");
    writePngPicture(png, {"interlaced-rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, true});
    const std::string baseline = scratch.file("whole.jpg");
    writeJpegPicture(baseline, {"ycbcr-420", 3, JCS_RGB, JCS_YCbCr, 2, 2});
    const std::string bmp = scratch.file("whole.bmp");
    std::ofstream(bmp, std::ios::binary) << plainBmp(40, false, 0);
    const std::string progressive = scratch.file("whole-progressive.jpg");
    writeJpegPicture(progressive, {"progressive", 3, JCS_RGB, JCS_YCbCr, 2, 2, true});

    struct Case {
        std::string whole;
        RasterFormat format;
    };
    for (const Case& c : {Case{png, RasterFormat::Png}, Case{baseline, RasterFormat::Jpeg},
                          Case{progressive, RasterFormat::Jpeg}, Case{bmp, RasterFormat::Bmp}}) {
        const std::string bytes = readBytes(c.whole);
        for (const std::size_t kept : {std::size_t(0), std::size_t(10), bytes.size() / 3,
                                       bytes.size() * 2 / 3, bytes.size() - 14, bytes.size() - 2}) {
            const std::string cut = scratch.file("cut-" + std::to_string(kept) + "-" +
                                                 c.whole.substr(c.whole.rfind('/') + 1));
            std::ofstream(cut, std::ios::binary) << bytes.substr(0, kept);
            // The same cut with a JPEG end marker after it (short of the whole file, which
            // ends with one): the decoder must not take the marker for the picture's end and
            // fill in the rest.
            std::vector<std::string> paths{cut};
            if (kept + 2 < bytes.size()) {
                paths.push_back(cut + "-marked" + cut.substr(cut.rfind('.')));
                std::ofstream(paths.back(), std::ios::binary)
                    << bytes.substr(0, kept) << "\xFF\xD9";
            }
            for (const std::string& path : paths) {
                try {
                    decodeRasterImage(path, c.format);
                    ADD_FAILURE() << path << " was decoded";
                } catch (const Error& error) {
                    EXPECT_EQ(error.kind(), ErrorKind::Decode) << error.what();
                    const std::string message = error.what();
                    EXPECT_EQ(message.rfind("Cannot read the image \"" + path + "\": ", 0), 0)
                        << message;
                }
            }
        }
    }
}

// A header that claims more pixels than its file holds is refused before any memory is set
// aside for them, on the plain path and on the path to Qt's reader alike; the reason says so.
TEST(RasterDecoder, ABmpClaimingMorePixelsThanItsFileHoldsIsRefusedUpFront) {
    TempFolder scratch;
    struct Case {
        const char* name;
        std::uint32_t pixelsAt; // 54: the plain decoder's kind; 53: Qt's reader's
        std::uint32_t bitsPerPixel;
        std::uint32_t compression;
        std::uint32_t width;
        std::uint32_t height;
    };
    for (const Case& c :
         {Case{"plain", 54, 24, 0, 16384, 16384}, Case{"qt-path", 53, 24, 0, 5, 33554429},
          Case{"bitfields", 66, 32, 3, 16384, 16384},
          Case{"run-length", 54 + 1024, 8, 1, 16384, 16384}}) {
        SCOPED_TRACE(c.name);
        std::string bytes = "BM";
        putLittle(bytes, 3000, 4);
        putLittle(bytes, 0, 4);
        putLittle(bytes, c.pixelsAt, 4);
        putLittle(bytes, 40, 4);
        putLittle(bytes, c.width, 4);
        putLittle(bytes, c.height, 4);
        putLittle(bytes, 1, 2);
        putLittle(bytes, c.bitsPerPixel, 2);
        putLittle(bytes, c.compression, 4);
        bytes.resize(3000, '\0');
        const std::string path = scratch.file(std::string(c.name) + ".bmp");
        std::ofstream(path, std::ios::binary) << bytes;
        try {
            decodeRasterImage(path, RasterFormat::Bmp);
            ADD_FAILURE() << "decoded";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), ErrorKind::Decode);
            EXPECT_NE(std::string(error.what()).find("the file is 3000 bytes long, too short for"),
                      std::string::npos)
                << error.what();
        }
    }
}

// A decoder opens only regular files: a FIFO named like a picture is refused at once. A decoder
// that opened it would wait for a writer for good, so the test gives up after a few seconds.
TEST(RasterDecoder, AFileThatIsNotRegularIsRefused) {
    TempFolder scratch;
    for (const auto& [name, format] :
         {std::pair{"pipe.png", RasterFormat::Png}, std::pair{"pipe.jpg", RasterFormat::Jpeg},
          std::pair{"pipe.bmp", RasterFormat::Bmp}}) {
        SCOPED_TRACE(name);
        const std::string fifo = scratch.file(name);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const Watchdog watchdog("decoding the FIFO " + fifo, std::chrono::seconds(5));
        try {
            decodeRasterImage(fifo, format);
            ADD_FAILURE() << "the FIFO was decoded";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), ErrorKind::Decode);
            EXPECT_EQ(std::string(error.what()),
                      "Cannot read the image \"" + fifo + "\": not a regular file");
        }
    }
}
