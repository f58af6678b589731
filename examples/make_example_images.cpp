// Draws the example pictures shipped in examples/: the word "Glyphscope" in black DejaVu Sans
// on white, as glyphscope.png (48 pixels) and glyphscope.bmp (24 pixels, kept small).
// Usage: make_example_images OUTDIR

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

// The image is sized from the font's metrics so the word fits with a margin of a third of the
// pixel size on every side; at 48 pixels the margin is 16, so the picture is the word's advance
// plus 32 wide and the line height plus 32 tall.
QImage drawWord(const QString& family, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics metrics(font);
    const QString word = QStringLiteral("Glyphscope");
    const int margin = pixelSize / 3;
    QImage image(metrics.horizontalAdvance(word) + 2 * margin, metrics.height() + 2 * margin,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes y as the baseline, so adding the ascent puts the top of the line exactly at
    // the margin.
    painter.drawText(margin, margin + metrics.ascent(), word);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_example_images OUTDIR\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Registering the font file itself, rather than asking for a family by name, makes both
    // pictures use that exact file; a negative id means it could not be loaded.
    const int id =
        QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (id < 0) {
        std::fputs("make_example_images: DejaVu Sans is not installed (fonts-dejavu-core)\n",
                   stderr);
        return 1;
    }
    const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The BMP is converted to 24-bit RGB before saving; because of &&, the BMP is not tried once
    // the PNG fails, and either failure gives exit code 1.
    const bool saved = drawWord(family, 48).save(folder + "/glyphscope.png", "png") &&
                       drawWord(family, 24)
                           .convertToFormat(QImage::Format_RGB888)
                           .save(folder + "/glyphscope.bmp", "bmp");
    if (!saved) {
        std::fprintf(stderr, "make_example_images: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
