#pragma once

#include <cstddef>
#include <cstdint>

namespace glyphscope {

// A borrowed view of a 24-bit top-down raster, bytes blue, green, red per pixel. The platform
// layer draws into it (text) without knowing the engine's Bitmap type.
struct RasterView {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // bytes from one row to the next, padding included

    std::uint8_t* row(int y) const { return data + y * stride; }
};

} // namespace glyphscope
