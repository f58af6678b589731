#pragma once

// A picture of the screen through the desktop portal (org.freedesktop.portal.Screenshot),
// for sessions such as Wayland where a program may not read the screen itself.

#include "platform/ImageDecoder.h"

#include <optional>
#include <string>

namespace glyphscope::screen {

// Whether the session bus has a desktop portal that takes screenshot requests.
bool portalAvailable();

struct PortalPicture {
    std::optional<DecodedImage> picture; // the whole screen as the portal saw it
    std::string failure;                 // why there is no picture, for the user
};

// Asks the portal for a screenshot without its own dialog and waits, running the program's
// events, until the portal answers, the user refuses or timeoutMs passes.
PortalPicture portalScreenshot(int timeoutMs = 120000);

} // namespace glyphscope::screen
