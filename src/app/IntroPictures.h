#pragma once

#include <QPixmap>

namespace glyphscope {

// The example pictures of the introduction page, drawn at start.

// Lettering as found in the wild: coloured, shaded letters on a patterned background.
QPixmap rawLetteringPicture(const QSize& size);
// The same lettering ready for use: pure black characters on white.
QPixmap preparedLetteringPicture(const QSize& size);
// One character cut out for the search: black on white, cropped to its ink.
QPixmap preparedCharacterPicture(QChar character, int height);

} // namespace glyphscope
