/*
 * Asks the X server, through the XFixes extension, for the cursor it is showing. It takes the
 * shared connection, checks that the extension is present, announces XFixes version 4.0, fetches
 * the cursor picture, and copies the position, hotspot, size and pixels into a CursorImage. Any
 * step that fails gives nothing rather than a half-filled cursor.
 */
#include "platform/CursorImage.h"

#include "platform/XcbSession.h"

#include <xcb/xfixes.h>

namespace glyphscope::screen {

std::optional<CursorImage> currentCursor() {
    const xcb::Session s = xcb::session();
    if (!s)
        return std::nullopt;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(s.connection, &xcb_xfixes_id);
    if (!ext || !ext->present)
        return std::nullopt;
    // The cursor image request needs the client to announce an XFixes version first.
    auto version = xcb::reply(xcb_xfixes_query_version_reply(
        s.connection, xcb_xfixes_query_version(s.connection, 4, 0), nullptr));
    if (!version)
        return std::nullopt;
    auto image = xcb::reply(xcb_xfixes_get_cursor_image_reply(
        s.connection, xcb_xfixes_get_cursor_image(s.connection), nullptr));
    if (!image)
        return std::nullopt;
    CursorImage cursor{image->x,     image->y,      image->xhot, image->yhot,
                       image->width, image->height, {}};
    const std::uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(image.get());
    const int count = xcb_xfixes_get_cursor_image_cursor_image_length(image.get());
    // The reply must hold at least width times height pixels before anything is copied. For
    // example, a 32×32 cursor needs 1024 pixels. A shorter reply gives nothing, so the copy below
    // never reads past the server's data.
    if (count < cursor.width * cursor.height)
        return std::nullopt;
    // Converting width to size_t keeps the product in size_t arithmetic.
    cursor.argb.assign(pixels, pixels + std::size_t(cursor.width) * cursor.height);
    return cursor;
}

} // namespace glyphscope::screen
