// Draws the four sample pictures of "Image > Sample images" into a folder, each prepared so
// that the instructions of its balloon lead to black characters on white:
//   sample_1.bmp      black on white, ready to crop;
//   sample_brown.bmp  pure white on a dark brown whose blue channel is almost 0, so inverting
//                     gives black on a pale ground that one step of "Background -" whitens;
//   sample_pink.bmp   dark red on a pink whose red channel is 250..254 ("Background -" once
//                     whitens it, "To Black" blackens the rest);
//   sample_green.bmp  light green on a lighter green: grey levels about 182 on about 227, so a
//                     few steps of "Background -" after "Grayscale" whiten the ground only.
// The letters are spaced so that a blank column separates every two of them.
// Usage: make_sample_images OUTDIR

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <functional>
#include <random>

namespace {

struct Sample {
    const char* file;
    const char* fontFile;
    const char* text;
    int pixelSize;
    QColor ink;
    // The ground colour of a pixel, from a noise value 0..4.
    std::function<QColor(int noise)> ground;
    bool antialiased;
};

QImage drawSample(const Sample& sample, const QString& family) {
    QFont font(family);
    font.setPixelSize(sample.pixelSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, sample.pixelSize / 6.0);
    if (!sample.antialiased)
        font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const QString text = QString::fromLatin1(sample.text);
    const int margin = sample.pixelSize / 2;
    QImage image(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin,
                 QImage::Format_RGB32);
    std::mt19937 random(17);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, sample.ground(int(random() % 5)).rgb());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, sample.antialiased);
    painter.setFont(font);
    painter.setPen(sample.ink);
    painter.drawText(margin, margin + metrics.ascent(), text);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_sample_images OUTDIR\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const Sample samples[] = {
        {"sample_1.bmp", "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", "Fonts", 72,
         Qt::black, [](int) { return QColor(Qt::white); }, false},
        {"sample_brown.bmp", "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
         "Brown", 64, Qt::white, [](int n) { return QColor(92 + n, 52 + n, 1 + n); }, false},
        {"sample_pink.bmp", "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf",
         "Pink", 72, QColor(120, 30, 60), [](int n) { return QColor(250 + n, 186, 196); }, true},
        {"sample_green.bmp", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "Green", 64,
         QColor(150, 205, 150), [](int n) { return QColor(205 + n, 240 + n, 205 + n); }, true},
    };
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const Sample& sample : samples) {
        const int id = QFontDatabase::addApplicationFont(sample.fontFile);
        if (id < 0) {
            std::fprintf(stderr, "make_sample_images: %s is not installed\n", sample.fontFile);
            return 1;
        }
        const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
        const QImage picture = drawSample(sample, family).convertToFormat(QImage::Format_RGB888);
        if (!picture.save(folder + "/" + sample.file, "bmp")) {
            std::fprintf(stderr, "make_sample_images: cannot write %s into %s\n", sample.file,
                         argv[1]);
            return 1;
        }
    }
    return 0;
}
