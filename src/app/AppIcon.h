#pragma once

#include <QIcon>

namespace glyphscope {

// The program's icon (window, notification area, about box): a magnifying glass over a letter,
// from data/icons/glyphscope.svg, which the icon theme of an installed program gets too.
QIcon appIcon();

} // namespace glyphscope
