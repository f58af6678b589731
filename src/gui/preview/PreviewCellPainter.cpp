/*
 * Paints one cell of the preview list. It fills the background, then builds a PreviewCell from the
 * row text and the shared settings through the font registry, and follows the plan it returns. A
 * missing or unreadable file gets an error cell; any other plan draws the type icon, the header
 * line and the sample text. The sample is drawn by the TextRenderer into an offscreen Bitmap, and
 * each grey level is mapped through a 256-entry palette blended between the background and text
 * colours before being copied to the painter. Any std::exception during loading or drawing turns
 * the cell into the bad-file error cell. The painter state is saved on entry and restored on exit,
 * so clip, pen and font changes never reach the next cell.
 */
#include "gui/preview/PreviewCellPainter.h"

#include "engine/imaging/Bitmap.h"
#include "engine/preview/PreviewCell.h"
#include "engine/preview/PreviewRowHeights.h"
#include "engine/preview/PreviewSampleFit.h"
#include "platform/TextRenderer.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <array>

namespace glyphscope {

namespace {

// The list's own font (8 points) and the header's face at that size.
constexpr int kListFontPixels = 11;
// The bad-file cell writes its row in 10 points.
constexpr int kBadFileRowPixels = 13;
// Icons are drawn with their bottom two pixel rows cut.
constexpr int kIconHeight = 14;
// The header text starts this many pixels right of the cell's left edge, where the icon is drawn.
constexpr int kHeaderIndent = 22;

// The size is set in pixels rather than points; a value below 1 is raised to 1 so setPixelSize
// always gets a positive size.
QFont pixelFont(const char* family, int pixels) {
    QFont font(family);
    font.setPixelSize(std::max(1, pixels));
    return font;
}

// The font layer draws black on white with grey edges; the grey level says how much of the
// pixel the text covers, which mixes the two colours.
int mix(int back, int text, int paper) {
    // Paper 255 gives the background, paper 0 the text colour, and the +127 rounds to nearest. For
    // example, back 255, text 0 and paper 128 give (32640 + 0 + 127) / 255 = 128.
    return (back * paper + text * (255 - paper) + 127) / 255;
}

void drawFocusFrame(QPainter& painter, const QRect& cell, const PreviewPaintSettings& settings,
                    PreviewCellState state) {
    // The frame is drawn only when the cell is both focused and selected.
    if (!state.focused || !state.selected)
        return;
    painter.setPen(settings.focusColour);
    painter.setBrush(Qt::NoBrush);
    // Shrinking the rect by one on the right and bottom keeps the one-pixel outline inside the
    // cell's clip.
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
}

} // namespace

PreviewCellPainter::PreviewCellPainter(FontRegistry& registry, TextRenderer& text)
    : registry_(registry), text_(text) {}

int PreviewCellPainter::paint(QPainter& painter, const QRect& cell, const QString& row,
                              const QString& percentage, const PreviewPaintSettings& settings,
                              PreviewCellState state) {
    painter.save();
    // Clipping to the cell stops header text and oversized samples from spilling into the
    // neighbouring cells.
    painter.setClipRect(cell);
    const QColor back = state.selected ? kSelectedBack : settings.backColour;
    painter.fillRect(cell, back);
    int drawnHeight = 0;
    try {
        PreviewCellInput input;
        input.row = row.toStdString();
        input.systemSource = settings.systemSource;
        input.percentage = percentage.toStdString();
        input.fontNames = settings.fontNames;
        input.sampleText = settings.sampleText.toStdString();
        input.sampleSize = settings.sampleSize;
        input.multiColumn = settings.multiColumn;
        // The loaded cell lives only for this block, so the font it opens is held just while this
        // cell is drawn.
        const PreviewCell loaded(registry_, input);
        const PreviewCellPlan& plan = loaded.plan();
        if (plan.kind == PreviewCellPlan::Kind::MissingFile) {
            paintErrorCell(painter, cell, row, pixelFont(kHeaderFaceName, kListFontPixels),
                           kMissingFileText, settings, state);
        } else if (plan.kind == PreviewCellPlan::Kind::BadFile) {
            paintErrorCell(painter, cell, row, pixelFont("Times New Roman", kBadFileRowPixels),
                           kBadFileText, settings, state);
        } else {
            painter.drawImage(QPoint(cell.left(), cell.top()), icons_.icon(plan.icon),
                              QRect(0, 0, TypeIcons::kSize, kIconHeight));
            painter.setFont(pixelFont(kHeaderFaceName, kListFontPixels));
            painter.setPen(state.selected ? kSelectedHeader : settings.listTextColour);
            painter.drawText(cell.adjusted(kHeaderIndent, 0, 0, 0),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             QString::fromStdString(plan.header));
            // In several columns the sample starts at the fixed column offset; in one column it
            // sits below the header's height.
            const int sampleTop =
                settings.multiColumn ? kPreviewColumnSampleTop : kPreviewHeaderHeight;
            drawnHeight = paintSample(
                painter, cell.adjusted(0, sampleTop, 0, 0), QString::fromStdString(plan.sampleFace),
                plan.samplePoints, QString::fromStdString(plan.sampleText),
                state.selected ? QColor(Qt::black) : settings.textColour, back);
            // The frame is drawn last so it sits on top of the sample.
            drawFocusFrame(painter, cell, settings, state);
        }
    } catch (const std::exception&) {
        // The background is filled again to wipe anything half-drawn before the exception. The
        // cell then reports height 0.
        painter.fillRect(cell, back);
        paintErrorCell(painter, cell, row, pixelFont("Times New Roman", kBadFileRowPixels),
                       kBadFileText, settings, state);
        drawnHeight = 0;
    }
    painter.restore();
    return drawnHeight;
}

int PreviewCellPainter::paintSample(QPainter& painter, const QRect& area, const QString& face,
                                    int points, const QString& text, QColor textColour,
                                    QColor backColour) {
    std::u32string codes = text.toStdU32String();
    const LogicalFont font{face.toStdString(), pixelHeightForPoints(points), false, false};
    // A row of one column grows to the line's own height, whatever the fit draws.
    const int lineHeight = text_.extent(font, codes).height;
    // The fit may choose a different font (fit.font) and a line offset (fit.lineTop) so that the
    // text fits the area's height.
    const SampleFit fit = fitSampleInArea(text_, font, codes, area.height());
    const int width = std::min(area.width(), fit.extent.width);
    const int height = area.height(); // letters may reach past their line
    // An empty sample or an empty area draws nothing but still returns the measured line height.
    if (width <= 0 || height <= 0 || codes.empty())
        return lineHeight;

    Bitmap canvas(width, height);
    text_.draw(canvas.view(), 0, fit.lineTop, fit.font, codes);
    // One colour per grey level of the drawing.
    std::array<QRgb, 256> colours;
    // Building all 256 entries once lets each pixel be mapped by a single table lookup instead of
    // three mix calls.
    for (int paper = 0; paper < 256; ++paper)
        colours[std::size_t(paper)] = qRgb(mix(backColour.red(), textColour.red(), paper),
                                           mix(backColour.green(), textColour.green(), paper),
                                           mix(backColour.blue(), textColour.blue(), paper));
    QImage image(width, height, QImage::Format_RGB32);
    const RasterView pixels = canvas.view();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint8_t* source = pixels.row(y);
        for (int x = 0; x < width; ++x)
            line[x] = colours[source[3 * x + 1]]; // the green byte
    }
    painter.drawImage(area.topLeft(), image);
    return lineHeight;
}

// The row text is drawn in rowFont at the cell's top, and the message is drawn in red in the band
// starting kPreviewColumnSampleTop down. The clip is narrowed to that band for the message and
// then widened back to the whole cell, so the focus frame can reach the cell's edges.
void PreviewCellPainter::paintErrorCell(QPainter& painter, const QRect& cell, const QString& row,
                                        const QFont& rowFont, const char* message,
                                        const PreviewPaintSettings& settings,
                                        PreviewCellState state) {
    painter.setFont(rowFont);
    painter.setPen(state.selected ? kSelectedHeader : settings.listTextColour);
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, row);
    const QRect below = cell.adjusted(0, kPreviewColumnSampleTop, 0, 0);
    painter.setClipRect(below);
    painter.setFont(pixelFont("Times New Roman", -pixelHeightForPoints(settings.sampleSize)));
    painter.setPen(Qt::red);
    painter.drawText(below, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, message);
    painter.setClipRect(cell);
    drawFocusFrame(painter, cell, settings, state);
}

} // namespace glyphscope
