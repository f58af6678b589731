#pragma once

#include "platform/FontRegistry.h"
#include "platform/PfmMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace glyphscope {

// The facts the system would enumerate for an open face: names, family class, weight and
// style, type code and charsets. metrics, when given, is the ".PFM" file loaded with a Type 1
// outline file; its values take the place of the outline file's own.
FaceFacts readFaceFacts(FT_Face face, const PfmMetrics* metrics = nullptr);

// The nominal point size of a Windows raster (".FON") face; 0 for other faces.
int rasterPointSize(FT_Face face);

// GDI charset numbers of the code pages set in an OS/2 ulCodePageRange1 field, in bit order.
std::vector<int> charsetsOfCodePages(unsigned long codePageRange1);

} // namespace glyphscope
