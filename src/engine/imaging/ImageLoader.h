#pragma once

// Opening image files as 24-bit bitmaps.

#include "engine/imaging/Bitmap.h"

#include <string>

namespace glyphscope {

// The 32 x 32 white picture with a red cross that stands for a path with no file behind it.
Bitmap missingImagePlaceholder();

// The extension the loader goes by: the path's last three characters, upper-cased ("JPG"),
// except that a path ending in ".jpeg" (any case) counts as "JPG".
std::string imageExtension(const std::string& path);

// Loads BMP, JPG, PNG, GIF, ICO, WMF and EMF files as a 24-bit bitmap, transparent parts white.
// A path with no file gives missingImagePlaceholder(). Throws Error for anything but a regular
// file, for an unsupported extension (naming the file and the extension) and, with the
// decoder's reason, for a file that cannot be decoded or is too large to open.
Bitmap LoadImageAsBitmap(const std::string& path);

} // namespace glyphscope
