#pragma once

// Reading what the screen shows, for the magnifier, the colour-under-cursor readouts and
// screen capture. Works where the windowing system lets a program read the screen (X11);
// elsewhere (Wayland, the offscreen platform of tests) nothing can be read here and callers
// say so or turn to the desktop portal (PortalScreenshot.h).
//
// Coordinates are device pixels of the virtual desktop (the X server's root window). They
// are the program's own window coordinates as long as the screens are not scaled.

#include "platform/ImageDecoder.h"

#include <optional>
#include <vector>

namespace glyphscope::screen {

// Whether this session's screen can be read at all.
bool canRead();

// The pixels of a rectangle of the virtual desktop, opaque 0xFFRRGGBB; parts outside every
// screen come out black. Nothing when the screen cannot be read or the rectangle is empty.
std::optional<DecodedImage> grab(int x, int y, int width, int height);

struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Monitor {
    Area bounds;        // device pixels of the virtual desktop
    double scale = 1.0; // device pixels per window coordinate unit
    bool primary = false;
};

// The monitors in the order the windowing system lists them; empty without any screen.
std::vector<Monitor> monitors();

// The mouse position on the virtual desktop, in device pixels; nothing where it cannot be read.
std::optional<std::pair<int, int>> cursorPosition();

} // namespace glyphscope::screen
