#pragma once

#include "engine/imaging/Bitmap.h"

#include <QImage>

namespace glyphscope {

// The bitmap as a Qt image of the same pixels, for showing it; an empty bitmap gives a null
// image.
QImage bitmapPicture(const Bitmap& bitmap);
// A Qt image (pasted or dropped) as a 24-bit bitmap, transparent parts white as the image
// loader leaves them; a null image gives an empty bitmap.
Bitmap pictureBitmap(const QImage& image);

} // namespace glyphscope
