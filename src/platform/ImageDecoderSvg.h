#pragma once

#include "platform/ImageDecoder.h"

#include <string_view>

namespace glyphscope {

// Draws an SVG document over a transparent picture of width x height with Qt SVG, scaled down to
// 4096 pixels on its longer side when it is larger. Throws Error (Decode) naming `source` when
// the document cannot be parsed.
DecodedImage renderSvg(std::string_view svg, int width, int height, const std::string& source);

} // namespace glyphscope
