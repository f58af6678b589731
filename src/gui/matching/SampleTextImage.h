#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace glyphscope {

class TextRenderer;

// What the sample preview shows: the text in a face, size and style, in its colours.
struct SampleLook {
    QString faceName = "Arial";
    int points = 40;
    bool bold = false;
    bool italic = false;
    QString text;
    QColor textColour = Qt::black;
    QColor backColour = Qt::white;

    bool operator==(const SampleLook&) const = default;
};

// The preview picture of the given size: the background colour, and the text drawn through the
// font layer (so a privately loaded font file shows as itself), each line centred horizontally,
// the first at the top (text taller than the picture is centred on it); long lines are not
// wrapped.
QImage renderSampleText(TextRenderer& text, QSize size, const SampleLook& look);

} // namespace glyphscope
