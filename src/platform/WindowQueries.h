#pragma once

// Which window the user works in, which window is under a point, and where a window lies on
// the screen, for the window captures. X11 only; elsewhere every query answers nothing.
// Windows are the X server's top-level windows (with their frames where the window manager
// draws one); rectangles are device pixels of the virtual desktop.

#include "platform/ScreenReader.h"

#include <cstdint>
#include <optional>

namespace glyphscope::screen {

using WindowId = std::uint32_t;

// The window the window manager names as active, else the one holding the keyboard focus.
std::optional<WindowId> activeWindow();

// The top-level window whose area holds the point, topmost first; nothing over the bare
// desktop.
std::optional<WindowId> windowAt(int x, int y);

// The window's rectangle on the virtual desktop, frame included; nothing when there is no
// such window.
std::optional<Area> windowArea(WindowId window);

} // namespace glyphscope::screen
