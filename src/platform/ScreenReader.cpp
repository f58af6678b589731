#include "platform/ScreenReader.h"

#include "platform/XcbSession.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace glyphscope::screen {

// Needs both an xcb session for reading pixels and a Qt primary screen.
bool canRead() {
    return bool(xcb::session()) && QGuiApplication::primaryScreen();
}

namespace {

// The channel masks and bit layout of the root window's visual: the pixels of xcb_get_image.
struct PixelLayout {
    std::uint32_t red = 0, green = 0, blue = 0;
    int bitsPerPixel = 0;
};

// Counts the zero bits below the mask's lowest set bit; 0xFF00 gives 8, and an empty mask gives 0.
int shiftOf(std::uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Scales the channel's field to 0–255. With the 16-bit green mask 0x07E0, the shift is 5 and max
// is 63, so a field of 63 gives 255 and a field of 32 gives 32 * 255 / 63 = 129.
std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask) {
    if (!mask)
        return 0;
    const std::uint32_t value = (pixel & mask) >> shiftOf(mask);
    const std::uint32_t max = mask >> shiftOf(mask);
    return std::uint8_t(value * 255 / max);
}

// bitsPerPixel comes from the pixmap format whose depth matches the root's depth. The masks come
// from the root visual of the screen owning root. When several entries match, the last one wins.
std::optional<PixelLayout> rootLayout(xcb_connection_t* c, xcb_window_t root, std::uint8_t depth) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    PixelLayout layout;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth)
            layout.bitsPerPixel = f.data->bits_per_pixel;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s)) {
        if (s.data->root != root)
            continue;
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == s.data->root_visual) {
                    layout.red = v.data->red_mask;
                    layout.green = v.data->green_mask;
                    layout.blue = v.data->blue_mask;
                }
    }
    // Only 16, 24 and 32 bits per pixel with all three masks set can be converted below.
    if ((layout.bitsPerPixel != 32 && layout.bitsPerPixel != 24 && layout.bitsPerPixel != 16) ||
        !layout.red || !layout.green || !layout.blue)
        return std::nullopt;
    return layout;
}

} // namespace

std::optional<DecodedImage> grab(int x, int y, int width, int height) {
    // Width and height must fit the 16-bit fields of xcb_get_image.
    if (width <= 0 || height <= 0 || width > std::numeric_limits<std::uint16_t>::max() ||
        height > std::numeric_limits<std::uint16_t>::max())
        return std::nullopt;
    const xcb::Session session = xcb::session();
    if (!session)
        return std::nullopt;
    xcb_connection_t* c = session.connection;
    // Prefilled with opaque black, so any part the clipping below leaves out stays black.
    DecodedImage pixels{width, height,
                        std::vector<std::uint32_t>(std::size_t(width) * height, 0xFF000000u)};
    // The root window ends at the virtual desktop's edges: read only the part inside it.
    auto geometry =
        xcb::reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, session.root), nullptr));
    if (!geometry)
        return std::nullopt;
    // Clips to the root window. For example, x = -10 and width = 100 on a 1920-wide root give left
    // 0 and right 90, and the copy starts at column left - x = 10 of the output.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, int(geometry->width));
    const int bottom = std::min(y + height, int(geometry->height));
    // A rectangle entirely outside the desktop gives an all-black picture, not nothing.
    if (right <= left || bottom <= top)
        return pixels;
    const auto layout = rootLayout(c, session.root, geometry->depth);
    if (!layout)
        return std::nullopt;
    auto image = xcb::reply(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, session.root, std::int16_t(left),
                      std::int16_t(top), std::uint16_t(right - left), std::uint16_t(bottom - top),
                      std::numeric_limits<std::uint32_t>::max()),
        nullptr));
    if (!image)
        return std::nullopt;
    const std::uint8_t* data = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    // For instance, 24 bits per pixel gives 3 bytes, with no fourth padding byte per pixel.
    const int bytes = layout->bitsPerPixel / 8;
    const int rowBytes = (right - left) * bytes;
    // Rows are padded to the server's scanline unit.
    const std::uint8_t pad = xcb_get_setup(c)->bitmap_format_scanline_pad;
    // Rounds the row up to the scanline pad in bits. For 3 pixels at 24 bits with pad 32: (72 +
    // 31) / 32 * 32 / 8 = 12 bytes.
    const int stride = (rowBytes * 8 + pad - 1) / pad * pad / 8;
    // A reply shorter than the rows it should hold is rejected rather than read past its end.
    if (stride * (bottom - top) > length)
        return std::nullopt;
    // Pixel bytes are assembled in the server's byte order.
    const bool bigEndian = xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    for (int row = top; row < bottom; ++row) {
        const std::uint8_t* line = data + std::size_t(row - top) * stride;
        // Row and column are shifted by the clipped offset, so the pixels land where the requested
        // rectangle puts them.
        std::uint32_t* out = pixels.argb.data() + std::size_t(row - y) * width + (left - x);
        for (int col = 0; col < right - left; ++col) {
            const std::uint8_t* p = line + col * bytes;
            std::uint32_t v = 0;
            for (int b = 0; b < bytes; ++b)
                v |= std::uint32_t(p[b]) << (bigEndian ? 8 * (bytes - 1 - b) : 8 * b);
            // Alpha is forced to opaque whatever the visual holds.
            out[col] = 0xFF000000u | std::uint32_t(channel(v, layout->red)) << 16 |
                       std::uint32_t(channel(v, layout->green)) << 8 | channel(v, layout->blue);
        }
    }
    return pixels;
}

std::vector<Monitor> monitors() {
    std::vector<Monitor> list;
    // Without a Qt application there are no screens to list.
    if (!qGuiApp)
        return list;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* s : QGuiApplication::screens()) {
        // A scaled screen keeps its top-left corner in device pixels; only its size shrinks.
        const QRect g = s->geometry();
        const double scale = s->devicePixelRatio();
        // The size is rounded to device pixels; 1280 × 720 at scale 1.5 becomes 1920 × 1080.
        list.push_back({{g.x(), g.y(), int(g.width() * scale + 0.5), int(g.height() * scale + 0.5)},
                        scale,
                        s == primary});
    }
    return list;
}

std::optional<std::pair<int, int>> cursorPosition() {
    // The X pointer query is tried first. Without it, Qt's cursor position is used, but only when
    // a screen exists.
    if (const xcb::Session session = xcb::session()) {
        auto pointer = xcb::reply(xcb_query_pointer_reply(
            session.connection, xcb_query_pointer(session.connection, session.root), nullptr));
        if (pointer)
            return std::pair<int, int>{pointer->root_x, pointer->root_y};
    }
    if (!qGuiApp || !QGuiApplication::primaryScreen())
        return std::nullopt;
    const QPoint p = QCursor::pos();
    return std::pair<int, int>{p.x(), p.y()};
}

} // namespace glyphscope::screen
