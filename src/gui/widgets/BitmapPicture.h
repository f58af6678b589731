#pragma once

#include "engine/imaging/Bitmap.h"

#include <QImage>

namespace glyphscope {

// The bitmap as a Qt image of the same pixels, for showing it; an empty bitmap gives a null
// image.
QImage bitmapPicture(const Bitmap& bitmap);

} // namespace glyphscope
