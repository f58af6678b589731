// Opening real image files of every supported kind. Raster fixtures are written here with Qt;
// GIF and the two metafile kinds, which Qt cannot write, are small committed files made by
// tests/fixtures/images/make_image_fixtures.py.

#include "imaging/ImageLoader.h"

#include "ImagingTestSupport.h"
#include "platform/Error.h"
#include "support/TempFolder.h"

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using namespace glyphscope;
using glyphscope::testing::TempFolder;

namespace {

// GLYPHSCOPE_IMAGE_FIXTURES is a build-time macro naming the folder of committed GIF and metafile
// fixtures.
const std::string kFixtures = GLYPHSCOPE_IMAGE_FIXTURES;

// 16 x 16: black left half, white right half, a red square at the bottom right; the top
// right corner transparent when the format keeps alpha.
QImage testPicture() {
    // ARGB32 lets each pixel carry its own alpha; saving to a format without alpha, such as BMP,
    // drops it.
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The regions never overlap: red needs y >= 8 and the transparent corner needs y < 4.
            // So (8,0) is white, (15,15) red and (13,1) transparent.
            QColor colour = x < 8 ? Qt::black : Qt::white;
            if (x >= 8 && y >= 8)
                colour = Qt::red;
            if (x >= 12 && y < 4)
                colour = QColor(0, 0, 255, 0);
            image.setPixelColor(x, y, colour);
        }
    // This is set after the loop, so it overrides the white pixel at (9,1) with black at alpha
    // 128.
    image.setPixelColor(9, 1, QColor(0, 0, 0, 128));
    return image;
}

// EXPECT rather than ASSERT still returns the path after a failed save, so the load that follows
// reports what went wrong. A quality of -1 leaves Qt's default.
std::string save(const TempFolder& scratch, const QImage& image, const std::string& name,
                 const char* format, int quality = -1) {
    const std::string path = scratch.file(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path), format, quality)) << name;
    return path;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each channel is compared on its own and the tolerance is inclusive, so rgb(8,0,3) is near black
// at 8 but rgb(9,0,0) is not.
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
        // Every case must come back as Bgr24, whatever the source format and its alpha.
        ASSERT_EQ(b.format(), Bitmap::Format::Bgr24);
        ASSERT_EQ(b.width(), 16);
        ASSERT_EQ(b.height(), 16);
        EXPECT_EQ(b.pixel(0, 0), kBlack);
        EXPECT_EQ(b.pixel(8, 0), kWhite);
        EXPECT_EQ(b.pixel(15, 15), kRed);
        // Blending over white gives the expected 127 for alpha 128: 0 * 128/255 + 255 * 127/255 =
        // 127 in each channel.
        if (k.keepsAlpha) {
            EXPECT_EQ(b.pixel(13, 1), kWhite);            // fully transparent blue
            EXPECT_EQ(b.pixel(9, 1), rgb(127, 127, 127)); // half-transparent black
        }
    }
}

TEST(ImageLoader, JpegOpensUnderEverySpellingOfItsExtension) {
    TempFolder scratch;
    // Columns 0 to 15 are black and 16 to 31 white, with the edge between columns 15 and 16.
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixelColor(x, y, Qt::black);
    for (const char* name : {"photo.jpg", "letter.Jpg", "Letter.JPEG", "scan.jpeg"}) {
        const Bitmap b = LoadImageAsBitmap(save(scratch, picture, name, "jpeg", 100));
        ASSERT_EQ(b.width(), 32) << name;
        // The sample points sit well inside each half, and the tolerance of 8 absorbs lossy JPEG
        // error.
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
    // Index i is read at x = i % 4, y = i / 4, so i = 6 checks (2,1), which the table expects to
    // be black.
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
        // Each white point lies just outside one side of the rectangle: column 8 left of 10,
        // column 32 right of 29, row 2 above 5, row 27 below 24. The two corners are also checked.
        for (auto [x, y] : {std::pair{0, 0}, std::pair{8, 15}, std::pair{20, 2}, std::pair{32, 15},
                            std::pair{20, 27}, std::pair{39, 29}})
            EXPECT_EQ(b.pixel(x, y), kWhite) << x << "," << y;
    }
}

// A missing file does not throw; it gives the placeholder bitmap.
TEST(ImageLoader, MissingFileGivesTheRedCrossPlaceholder) {
    TempFolder scratch;
    const Bitmap b = LoadImageAsBitmap(scratch.file("nothing-here.png"));
    EXPECT_EQ(b, missingImagePlaceholder());
    ASSERT_EQ(b.width(), 32);
    ASSERT_EQ(b.height(), 32);
    // The points lie on both diagonals, (15,15) and (16,15) being on x = y and x + y = 31. (3,2)
    // shows a stroke at least two pixels wide.
    for (auto [x, y] : {std::pair{2, 2}, std::pair{15, 15}, std::pair{29, 29}, std::pair{2, 29},
                        std::pair{29, 2}, std::pair{16, 15}, std::pair{3, 2}})
        EXPECT_EQ(b.pixel(x, y), kRed) << x << "," << y;
    // These points are off both diagonals: the corners (0,0) and (31,31), the far-off (15,2) and
    // (2,15), and (5,2), three columns off the stroke.
    for (auto [x, y] :
         {std::pair{0, 0}, std::pair{31, 31}, std::pair{15, 2}, std::pair{2, 15}, std::pair{5, 2}})
        EXPECT_EQ(b.pixel(x, y), kWhite) << x << "," << y;
}

TEST(ImageLoader, ExtensionIsTheLastThreeCharactersExceptForJpeg) {
    struct Case {
        const char* path;
        const char* extension;
    };
    // The last three characters are taken and uppercased, so ".ps" keeps its dot and "ab" stays
    // whole. Only a name ending in .jpeg becomes JPG, so "jpegx" gives EGX. The dot in "dir.v2"
    // has no effect.
    for (const Case& k : {Case{"a.bmp", "BMP"}, Case{"dir.v2/Letter.Jpg", "JPG"},
                          Case{"x.JPEG", "JPG"}, Case{"x.jpeg", "JPG"}, Case{"x.tiff", "IFF"},
                          Case{"x.ps", ".PS"}, Case{"ab", "AB"}, Case{"photo.jpegx", "EGX"}})
        EXPECT_EQ(imageExtension(k.path), k.extension) << k.path;
}

TEST(ImageLoader, UnreadableFilesReportTheirReasonExceptIcons) {
    TempFolder scratch;
    const std::string tiff = scratch.file("scan.tif");
    writeBytes(tiff, "II*\0");
    try {
        LoadImageAsBitmap(tiff);
        FAIL() << "an unsupported extension was opened";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Unsupported);
        EXPECT_NE(std::string(error.what()).find(tiff), std::string::npos) << error.what();
        // The message names the unsupported extension in quotes, uppercased from .tif.
        EXPECT_NE(std::string(error.what()).find("\"TIF\""), std::string::npos) << error.what();
    }

    for (const char* name :
         {"broken.png", "broken.jpg", "broken.gif", "broken.bmp", "broken.wmf", "broken.emf"}) {
        const std::string path = scratch.file(name);
        writeBytes(path, "this is not a picture at all, only some text");
        try {
            LoadImageAsBitmap(path);
            ADD_FAILURE() << name << " was decoded";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), ErrorKind::Decode) << name;
            const std::string message = error.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            // At least four more characters must follow the path, so the message gives a reason
            // rather than just the file name.
            EXPECT_GT(message.size(), message.find(path) + path.size() + 4) << message;
        }
    }

    const std::string icon = scratch.file("broken.ico");
    // The explicit length of 6 keeps the zero bytes, where a plain character literal would end at
    // the first one.
    writeBytes(icon, std::string("\0\0\1\0\1\0", 6) + "garbage follows");
    // A broken icon gives an empty bitmap instead of throwing a Decode error.
    EXPECT_TRUE(LoadImageAsBitmap(icon).empty());
}
