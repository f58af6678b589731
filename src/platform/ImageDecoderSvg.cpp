#include "platform/ImageDecoderSvg.h"

#include "platform/Error.h"
#include "platform/ImageDecoderQt.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

namespace glyphscope {
namespace {

// Text in a drawing needs Qt's font machinery, which needs a GUI application object. Programs
// without one (the command-line tool, tests) get an off-screen one here, created once and kept
// for the life of the process.
void ensureGuiApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 3;
    static char name[] = "glyphscope", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    // Its start-up notes (no runtime folder and the like) mean nothing to these programs.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    new QGuiApplication(argc, argv); // intentionally never destroyed
    qInstallMessageHandler(previous);
}

// A drawing can be made at any size: one whose own size is larger than this on its longer side
// is drawn smaller, keeping its proportions, so that a metafile of a few bytes cannot ask for
// gigabytes (lettering needs nowhere near this many pixels).
constexpr int kMaxDrawingSide = 4096;

} // namespace

DecodedImage renderSvg(std::string_view svg, int width, int height, const std::string& source) {
    ensureGuiApplication();
    QSvgRenderer renderer(QByteArray(svg.data(), qsizetype(svg.size())));
    if (!renderer.isValid())
        throw Error(ErrorKind::Decode, "Cannot draw the metafile \"" + source + "\".");
    if (const int longer = std::max(width, height); longer > kMaxDrawingSide) {
        const double scale = double(kMaxDrawingSide) / longer;
        width = std::max(1, int(width * scale));
        height = std::max(1, int(height * scale));
    }
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    return toDecodedImage(canvas);
}

} // namespace glyphscope
