#pragma once

#include <QIcon>

namespace glyphscope {

// The program's icon (window, notification area, about box), drawn rather than shipped: a
// magnifying glass over a letter.
QIcon appIcon();

} // namespace glyphscope
