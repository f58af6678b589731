#pragma once

// Only for the decoder sources: the bridge from Qt's picture type to the plain pixel form.

#include "platform/ImageDecoder.h"

#include <QImage>

namespace glyphscope {

// Copies the picture as straight-alpha 0xAARRGGBB pixels.
DecodedImage toDecodedImage(const QImage& image);

} // namespace glyphscope
