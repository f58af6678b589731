#pragma once

#include "gui/preview/TypeIcons.h"

#include <QColor>
#include <QRect>
#include <QString>

class QFont;
class QPainter;

namespace glyphscope {

class FontRegistry;
class TextRenderer;

// What every cell of one paint of the preview list shares.
struct PreviewPaintSettings {
    bool systemSource = false;
    bool fontNames = false;
    QString sampleText;
    int sampleSize = 25;
    bool multiColumn = false;
    QColor textColour = Qt::black; // SampleTextColor
    QColor backColour = Qt::white; // SampleBackColor
    QColor listTextColour = Qt::black;
    QColor focusColour = QColor(0, 84, 227); // the active caption
};

struct PreviewCellState {
    bool selected = false;
    bool focused = false;
};

// Draws the cells of `fontbox`: the background, the type icon and the header (face name and
// percentage), and the sample text in the row's own font, which is loaded privately for the
// drawing and unloaded right after. A missing file and a file that cannot be read get their
// error cells; the other cells are unaffected.
class PreviewCellPainter {
public:
    // Background of a selected cell.
    static inline const QColor kSelectedBack{220, 235, 238};
    static inline const QColor kSelectedHeader{0, 0, 128};

    PreviewCellPainter(FontRegistry& registry, TextRenderer& text);

    // Paints one cell. Returns the height of the drawn sample text (a single-column row takes
    // it plus the header), or 0 for an error cell.
    int paint(QPainter& painter, const QRect& cell, const QString& row, const QString& percentage,
              const PreviewPaintSettings& settings, PreviewCellState state);

private:
    int paintSample(QPainter& painter, const QRect& area, const QString& face, int points,
                    const QString& text, QColor textColour, QColor backColour);
    void paintErrorCell(QPainter& painter, const QRect& cell, const QString& row,
                        const QFont& rowFont, const char* message,
                        const PreviewPaintSettings& settings, PreviewCellState state);

    FontRegistry& registry_;
    TextRenderer& text_;
    TypeIcons icons_;
};

} // namespace glyphscope
