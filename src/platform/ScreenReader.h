#pragma once

// Reading what the screen shows, for the magnifier, the colour-under-cursor readouts and
// screen capture. Works where the windowing system lets a program read the screen (X11);
// elsewhere (Wayland, the offscreen platform of tests) nothing can be read and callers say so.

#include "platform/ImageDecoder.h"

#include <optional>

namespace glyphscope::screen {

// Whether this session's screen can be read at all.
bool canRead();

// The pixels of a rectangle of the virtual desktop (global coordinates), opaque 0xFFRRGGBB;
// nothing when the screen cannot be read or the rectangle is empty.
std::optional<DecodedImage> grab(int x, int y, int width, int height);

} // namespace glyphscope::screen
