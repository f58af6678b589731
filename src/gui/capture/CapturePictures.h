#pragma once

// Captured bitmaps as Qt images (for the clipboard and the overlays' still picture) and back.

#include "engine/imaging/Bitmap.h"

#include <QImage>

namespace glyphscope::capture {

QImage pictureImage(const Bitmap& bitmap);
// A 32-bit bitmap of the image's pixels (opaque).
Bitmap imageBitmap(const QImage& image);

} // namespace glyphscope::capture
