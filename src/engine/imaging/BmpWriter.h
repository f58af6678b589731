#pragma once

#include "engine/imaging/Bitmap.h"

#include <filesystem>

namespace glyphscope {

// Writes the bitmap as a standard 24-bit bottom-up BMP file (colours kept exactly), replacing
// any file of that name. Throws Error (Io) when the file cannot be written.
void saveBmp(const Bitmap& bitmap, const std::filesystem::path& path);

} // namespace glyphscope
