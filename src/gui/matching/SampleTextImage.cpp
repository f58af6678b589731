#include "gui/matching/SampleTextImage.h"

#include "engine/imaging/Bitmap.h"
#include "platform/TextRenderer.h"

#include <QStringList>
#include <vector>

namespace glyphscope {

namespace {

// The font layer draws black on white with grey edges; the grey level says how much of the
// pixel the text covers, which mixes the two colours.
int mix(int back, int text, int paper) {
    return (back * paper + text * (255 - paper) + 127) / 255;
}

} // namespace

QImage renderSampleText(TextRenderer& text, QSize size, const SampleLook& look) {
    if (size.isEmpty())
        return {};
    Bitmap canvas(size.width(), size.height());
    const LogicalFont font{look.faceName.toStdString(), pixelHeightForPoints(look.points),
                           look.bold, look.italic};
    std::vector<std::u32string> lines;
    std::vector<TextExtent> extents;
    int total = 0;
    for (const QString& line : look.text.split('\n')) {
        std::u32string codes = line.toStdU32String();
        if (!codes.empty() && codes.back() == U'\r')
            codes.pop_back();
        extents.push_back(text.extent(font, codes));
        total += extents.back().height;
        lines.push_back(std::move(codes));
    }
    // Text taller than the box is centred on it: from the top, a large size in a small window
    // would show only the empty room above the letters.
    int top = total > size.height() ? (size.height() - total) / 2 : 0;
    for (std::size_t i = 0; i < lines.size() && top < size.height(); ++i) {
        if (!lines[i].empty())
            text.draw(canvas.view(), (size.width() - extents[i].width) / 2, top, font, lines[i]);
        top += extents[i].height;
    }

    QImage image(size, QImage::Format_RGB32);
    const QColor back = look.backColour;
    const QColor fore = look.textColour;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int paper = greenOf(canvas.pixel(x, y));
            line[x] =
                qRgb(mix(back.red(), fore.red(), paper), mix(back.green(), fore.green(), paper),
                     mix(back.blue(), fore.blue(), paper));
        }
    }
    return image;
}

} // namespace glyphscope
