// Opening real image files of every supported kind. Raster fixtures are written here with Qt;
// GIF and the two metafile kinds, which Qt cannot write, are small committed files made by
// tests/fixtures/images/make_image_fixtures.py.

#include "engine/imaging/ImageLoader.h"

#include "ImagingTestSupport.h"
#include "platform/Error.h"
#include "support/TempFolder.h"

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

using namespace glyphscope;
using glyphscope::testing::TempFolder;

namespace {

const std::string kFixtures = GLYPHSCOPE_IMAGE_FIXTURES;

// 16 x 16: black left half, white right half, a red square at the bottom right; the top
// right corner transparent when the format keeps alpha.
QImage testPicture() {
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            QColor colour = x < 8 ? Qt::black : Qt::white;
            if (x >= 8 && y >= 8)
                colour = Qt::red;
            if (x >= 12 && y < 4)
                colour = QColor(0, 0, 255, 0);
            image.setPixelColor(x, y, colour);
        }
    image.setPixelColor(9, 1, QColor(0, 0, 0, 128));
    return image;
}

std::string save(const TempFolder& scratch, const QImage& image, const std::string& name,
                 const char* format, int quality = -1) {
    const std::string path = scratch.file(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path), format, quality)) << name;
    return path;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

bool near(Colour a, Colour b, int tolerance) {
    return std::abs(redOf(a) - redOf(b)) <= tolerance &&
           std::abs(greenOf(a) - greenOf(b)) <= tolerance &&
           std::abs(blueOf(a) - blueOf(b)) <= tolerance;
}

} // namespace

TEST(ImageLoader, LosslessFilesKeepEveryColourAndTransparencyBecomesWhite) {
    TempFolder scratch;
    struct Case {
        const char* name;
        const char* format;
        bool keepsAlpha;
    };
    for (const Case& k : {Case{"picture.png", "png", true}, Case{"picture.BMP", "bmp", false},
                          Case{"icon.ico", "ico", true}}) {
        SCOPED_TRACE(k.name);
        const QImage picture = testPicture();
        const Bitmap b = LoadImageAsBitmap(save(scratch, picture, k.name, k.format));
        ASSERT_EQ(b.format(), Bitmap::Format::Bgr24);
        ASSERT_EQ(b.width(), 16);
        ASSERT_EQ(b.height(), 16);
        EXPECT_EQ(b.pixel(0, 0), kBlack);
        EXPECT_EQ(b.pixel(8, 0), kWhite);
        EXPECT_EQ(b.pixel(15, 15), kRed);
        if (k.keepsAlpha) {
            EXPECT_EQ(b.pixel(13, 1), kWhite);            // fully transparent blue
            EXPECT_EQ(b.pixel(9, 1), rgb(127, 127, 127)); // half-transparent black
        }
    }
}

TEST(ImageLoader, JpegOpensUnderEverySpellingOfItsExtension) {
    TempFolder scratch;
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixelColor(x, y, Qt::black);
    for (const char* name : {"photo.jpg", "letter.Jpg", "Letter.JPEG", "scan.jpeg"}) {
        const Bitmap b = LoadImageAsBitmap(save(scratch, picture, name, "jpeg", 100));
        ASSERT_EQ(b.width(), 32) << name;
        EXPECT_TRUE(near(b.pixel(4, 16), kBlack, 8)) << name;
        EXPECT_TRUE(near(b.pixel(28, 16), kWhite, 8)) << name;
    }
}

TEST(ImageLoader, GifAndMetafilesFromFixtures) {
    const Bitmap gif = LoadImageAsBitmap(kFixtures + "/transparent.gif");
    ASSERT_EQ(gif.width(), 4);
    ASSERT_EQ(gif.height(), 2);
    const std::vector<Colour> expected = {kBlack, kWhite, kRed,   kWhite,
                                          kWhite, kBlack, kBlack, kWhite};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(gif.pixel(i % 4, i / 4), expected[std::size_t(i)]) << i;

    for (const char* name : {"rectangle.wmf", "rectangle.emf"}) {
        SCOPED_TRACE(name);
        const Bitmap b = LoadImageAsBitmap(kFixtures + "/" + name);
        ASSERT_EQ(b.width(), 40);
        ASSERT_EQ(b.height(), 30);
        // A black rectangle over columns 10..29 and rows 5..24; the undrawn rest is white.
        for (auto [x, y] : {std::pair{11, 6}, std::pair{20, 15}, std::pair{28, 23}})
            EXPECT_EQ(b.pixel(x, y), kBlack) << x << "," << y;
        for (auto [x, y] : {std::pair{0, 0}, std::pair{8, 15}, std::pair{20, 2}, std::pair{32, 15},
                            std::pair{20, 27}, std::pair{39, 29}})
            EXPECT_EQ(b.pixel(x, y), kWhite) << x << "," << y;
    }
}

TEST(ImageLoader, MissingFileGivesTheRedCrossPlaceholder) {
    TempFolder scratch;
    const Bitmap b = LoadImageAsBitmap(scratch.file("nothing-here.png"));
    EXPECT_EQ(b, missingImagePlaceholder());
    ASSERT_EQ(b.width(), 32);
    ASSERT_EQ(b.height(), 32);
    for (auto [x, y] : {std::pair{2, 2}, std::pair{15, 15}, std::pair{29, 29}, std::pair{2, 29},
                        std::pair{29, 2}, std::pair{16, 15}, std::pair{3, 2}})
        EXPECT_EQ(b.pixel(x, y), kRed) << x << "," << y;
    for (auto [x, y] :
         {std::pair{0, 0}, std::pair{31, 31}, std::pair{15, 2}, std::pair{2, 15}, std::pair{5, 2}})
        EXPECT_EQ(b.pixel(x, y), kWhite) << x << "," << y;
}

TEST(ImageLoader, ExtensionIsTheLastThreeCharactersExceptForJpeg) {
    struct Case {
        const char* path;
        const char* extension;
    };
    for (const Case& k : {Case{"a.bmp", "BMP"}, Case{"dir.v2/Letter.Jpg", "JPG"},
                          Case{"x.JPEG", "JPG"}, Case{"x.jpeg", "JPG"}, Case{"x.tiff", "IFF"},
                          Case{"x.ps", ".PS"}, Case{"ab", "AB"}, Case{"photo.jpegx", "EGX"}})
        EXPECT_EQ(imageExtension(k.path), k.extension) << k.path;
}

TEST(ImageLoader, UnreadableFilesReportTheirReason) {
    TempFolder scratch;
    const std::string tiff = scratch.file("scan.tif");
    writeBytes(tiff, "II*\0");
    try {
        LoadImageAsBitmap(tiff);
        FAIL() << "an unsupported extension was opened";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Unsupported);
        EXPECT_NE(std::string(error.what()).find(tiff), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("\"TIF\""), std::string::npos) << error.what();
    }

    // An icon too: one taken as an empty picture was searched as "no ink" with no word of why.
    const std::string iconHeader("\0\0\1\0\1\0", 6);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string text = "this is not a picture at all, only some text";
    for (const Case& c :
         {Case{"broken.png", text}, Case{"broken.jpg", text}, Case{"broken.gif", text},
          Case{"broken.bmp", text}, Case{"broken.wmf", text}, Case{"broken.emf", text},
          Case{"broken.ico", iconHeader + "garbage follows"}, Case{"empty.ico", ""}}) {
        const char* name = c.name;
        const std::string path = scratch.file(name);
        writeBytes(path, c.bytes);
        try {
            LoadImageAsBitmap(path);
            ADD_FAILURE() << name << " was decoded";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), ErrorKind::Decode) << name;
            const std::string message = error.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_GT(message.size(), message.find(path) + path.size() + 4) << message;
        }
    }
}

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void putLittle(std::string& bytes, std::size_t offset, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[offset + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

// The CRC of a PNG chunk (type and data), as libpng checks it.
std::uint32_t pngCrc(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// A PNG of width x height whose pixels never come: a header, an empty data chunk, the end.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    const auto big = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    const auto chunk = [&](const std::string& typeAndData) {
        return big(std::uint32_t(typeAndData.size() - 4)) + typeAndData + big(pngCrc(typeAndData));
    };
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR" + big(width) + big(height) + std::string("\x08\x02\0\0\0", 5)) +
           chunk("IDAT") + chunk("IEND");
}

} // namespace

// A few bytes can describe a picture of gigabytes; every kind of file is held to one limit.
TEST(ImageLoader, PicturesOverTheSizeLimitAreRefusedWithTheirSize) {
    TempFolder scratch;
    struct Case {
        const char* name;
        std::string bytes;
        const char* size;
    };
    std::string wmf = readBytes(kFixtures + "/rectangle.wmf");
    putLittle(wmf, 10, 32000, 2); // the frame of a placeable metafile, at 96 units an inch
    putLittle(wmf, 12, 32000, 2);
    putLittle(wmf, 14, 96, 2);
    std::string emfFrame = readBytes(kFixtures + "/rectangle.emf");
    putLittle(emfFrame, 32, 0x7FFFFFFF, 4); // 21 km of frame
    std::string emfBounds = readBytes(kFixtures + "/rectangle.emf");
    for (std::size_t offset = 24; offset < 40; offset += 4) // no frame: the bounds count
        putLittle(emfBounds, offset, 0, 4);
    putLittle(emfBounds, 8, 0x80000000, 4); // left INT_MIN, right INT_MAX: the width overflows
    putLittle(emfBounds, 16, 0x7FFFFFFF, 4);
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::white);
    std::string jpeg = readBytes(save(scratch, small, "small.jpg", "jpeg"));
    const std::size_t frame = jpeg.find("\xFF\xC0"); // baseline frame: height, then width
    ASSERT_NE(frame, std::string::npos);
    jpeg.replace(frame + 5, 4, "\x4E\x20\x4E\x20"); // 20000 x 20000
    const Case cases[] = {
        {"huge.wmf", wmf, "32000 x 32000"},
        {"frame.emf", emfFrame, "81164736 x "},
        {"bounds.emf", emfBounds, "4294967296 x "},
        {"huge.png", pngHeaderOnly(16385, 16385), "16385 x 16385"},
        {"huge.jpg", jpeg, "20000 x 20000"},
    };
    for (const Case& c : cases) {
        const std::string path = scratch.file(c.name);
        writeBytes(path, c.bytes);
        try {
            LoadImageAsBitmap(path);
            ADD_FAILURE() << c.name << " was opened";
        } catch (const Error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.size), std::string::npos) << message;
            EXPECT_NE(message.find("16384 x 16384"), std::string::npos) << message;
        }
    }
}

// A metafile of a few hundred bytes may give itself a frame of thousands of pixels: it is drawn
// no larger than 4096 pixels on its longer side, in proportion.
TEST(ImageLoader, ALargeMetafileIsDrawnSmallerInProportion) {
    TempFolder scratch;
    std::string wmf = readBytes(kFixtures + "/rectangle.wmf");
    putLittle(wmf, 10, 8000, 2); // a placeable frame of 8000 x 6000 at 96 units an inch
    putLittle(wmf, 12, 6000, 2);
    putLittle(wmf, 14, 96, 2);
    std::string emf = readBytes(kFixtures + "/rectangle.emf");
    putLittle(emf, 32, 211667, 4); // a frame of 8000 x 6000 pixels, in 0.01 mm
    putLittle(emf, 36, 158750, 4);
    for (const auto& [name, bytes] : {std::pair{"large.wmf", wmf}, std::pair{"large.emf", emf}}) {
        SCOPED_TRACE(name);
        const std::string path = (scratch / name).string();
        writeBytes(path, bytes);
        const Bitmap b = LoadImageAsBitmap(path);
        EXPECT_EQ(b.width(), 4096);
        EXPECT_EQ(b.height(), 3072);
    }
}

TEST(ImageLoader, LargePicturesWithinTheLimitOpen) {
    TempFolder scratch;
    QImage big(8000, 8000, QImage::Format_RGB32);
    big.fill(Qt::white);
    big.setPixelColor(7999, 7999, Qt::black);
    const Bitmap loaded = LoadImageAsBitmap(save(scratch, big, "big.png", "PNG"));
    EXPECT_EQ(loaded.width(), 8000);
    EXPECT_EQ(loaded.height(), 8000);
    EXPECT_EQ(loaded.pixel(7999, 7999), kBlack);
}

TEST(ImageLoader, AFifoIsRefusedWithoutWaitingForAWriter) {
    TempFolder scratch;
    const std::string fifo = scratch.file("pipe.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    try {
        LoadImageAsBitmap(fifo);
        FAIL() << "a FIFO was opened as a picture";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos)
            << error.what();
    }
}

// An enhanced metafile's header says where its description is; the converter reads it there, so
// a description (or a header) that reaches past the header record is refused before conversion.
TEST(ImageLoader, AnEnhancedMetafileWhoseHeaderReachesPastItselfIsRefused) {
    TempFolder scratch;
    const std::string whole = readBytes(kFixtures + "/rectangle.emf");
    struct Case {
        const char* name;
        std::size_t offset;
        std::uint32_t value;
    };
    for (const Case& c : {Case{"description-after.emf", 64, 180}, // its place, past the header
                          Case{"header-past-end.emf", 4, 100000}}) {
        std::string bytes = whole;
        putLittle(bytes, c.offset, c.value, 4);
        if (c.offset == 64)
            putLittle(bytes, 60, 1, 4); // one character
        const std::string path = scratch.file(c.name);
        writeBytes(path, bytes);
        try {
            LoadImageAsBitmap(path);
            ADD_FAILURE() << c.name << " was drawn";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), ErrorKind::Decode);
            EXPECT_NE(std::string(error.what()).find("the header record is damaged"),
                      std::string::npos)
                << error.what();
        }
    }
    const std::string intact = scratch.file("intact.emf");
    writeBytes(intact, whole);
    EXPECT_FALSE(LoadImageAsBitmap(intact).empty());
}
