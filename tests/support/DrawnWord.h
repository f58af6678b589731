#pragma once

// A picture of lettering as a user would open it: a text drawn black on white with one font
// file (loaded privately, so no installed release of the family stands in for it), with a
// margin of paper around it.

#include "engine/imaging/Bitmap.h"
#include "platform/FontRegistry.h"
#include "platform/TextRenderer.h"

#include <string>

namespace glyphscope::testing {

inline Bitmap drawnWordFromFile(const std::string& fontFile, const std::u32string& text,
                                double points = 48, int margin = 24) {
    FontRegistry registry;
    registry.add(fontFile);
    TextRenderer renderer(registry);
    const LogicalFont font{registry.familyNameOfFile(fontFile), pixelHeightForPoints(points), false,
                           false};
    const TextExtent extent = renderer.extent(font, text);
    Bitmap canvas(extent.width + 2 * margin, extent.height + 2 * margin);
    renderer.draw(canvas.view(), margin, margin, font, text);
    return canvas;
}

} // namespace glyphscope::testing
