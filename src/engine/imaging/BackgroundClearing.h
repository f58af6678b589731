#pragma once

#include "engine/imaging/Bitmap.h"

#include <cstdint>

namespace glyphscope {

// A copy of the source in which every pixel whose largest channel is at or above whiteBack
// becomes white; darker pixels are kept. At 255 only pixels with a channel at 255 whiten.
// The result has the source's size and format.
Bitmap ClearBackground(const Bitmap& source, std::uint8_t whiteBack);

} // namespace glyphscope
