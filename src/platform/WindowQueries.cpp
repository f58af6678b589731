/*
 * Answers the window queries by asking the X server over Qt's own connection, and each query
 * answers nothing when there is no X session. The active window comes from the window manager's
 * _NET_ACTIVE_WINDOW property, or else from the keyboard focus. Either window is then climbed to
 * the root's direct child, so that a client window inside a frame is reported as its frame.
 * windowAt finds the top-level window under a point, and windowArea adds a window's border to its
 * geometry at its translated origin.
 */
#include "platform/WindowQueries.h"

#include "platform/XcbSession.h"

#include <cstring>

namespace glyphscope::screen {

namespace {

// The direct child of the root window that holds window: the frame the window manager put
// round it, or the window itself.
std::optional<WindowId> topLevelOf(const xcb::Session& s, xcb_window_t window) {
    // The depth cap of 64 bounds the walk, and a null window or the root itself gives nothing,
    // because neither has a top-level parent to find.
    for (int depth = 0; depth < 64 && window && window != s.root; ++depth) {
        auto tree = xcb::reply(
            xcb_query_tree_reply(s.connection, xcb_query_tree(s.connection, window), nullptr));
        if (!tree)
            return std::nullopt;
        if (tree->parent == s.root)
            return window;
        window = tree->parent;
    }
    return std::nullopt;
}

std::optional<xcb_window_t> netActiveWindow(const xcb::Session& s) {
    const char* name = "_NET_ACTIVE_WINDOW";
    // only_if_exists is 1, so the atom is looked up and never created; NONE means no client has
    // defined it.
    auto atom = xcb::reply(xcb_intern_atom_reply(
        s.connection, xcb_intern_atom(s.connection, 1, std::uint16_t(std::strlen(name)), name),
        nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return std::nullopt;
    // Asks for a single 32-bit item of type WINDOW from the root; fewer than 4 bytes back means no
    // window is named.
    auto property = xcb::reply(xcb_get_property_reply(
        s.connection, xcb_get_property(s.connection, 0, s.root, atom->atom, XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    if (!property || xcb_get_property_value_length(property.get()) < 4)
        return std::nullopt;
    xcb_window_t window = 0;
    std::memcpy(&window, xcb_get_property_value(property.get()), sizeof window);
    if (!window)
        return std::nullopt;
    return window;
}

} // namespace

std::optional<WindowId> activeWindow() {
    const xcb::Session s = xcb::session();
    if (!s)
        return std::nullopt;
    // The named window may be a client inside a frame, so it is climbed like the focus window.
    if (const auto window = netActiveWindow(s))
        return topLevelOf(s, *window);
    auto focus = xcb::reply(
        xcb_get_input_focus_reply(s.connection, xcb_get_input_focus(s.connection), nullptr));
    // PointerRoot means the focus follows the pointer, which names no window.
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return std::nullopt;
    return topLevelOf(s, focus->focus);
}

std::optional<WindowId> windowAt(int x, int y) {
    const xcb::Session s = xcb::session();
    if (!s)
        return std::nullopt;
    // A point translated from the root to the root reports as child the root's child that contains
    // it, which is the top-level window, or NONE over the bare desktop; x and y are cut to 16
    // bits.
    auto translated = xcb::reply(xcb_translate_coordinates_reply(
        s.connection,
        xcb_translate_coordinates(s.connection, s.root, s.root, std::int16_t(x), std::int16_t(y)),
        nullptr));
    if (!translated || translated->child == XCB_NONE)
        return std::nullopt;
    return translated->child;
}

std::optional<Area> windowArea(WindowId window) {
    const xcb::Session s = xcb::session();
    if (!s || !window)
        return std::nullopt;
    auto geometry = xcb::reply(
        xcb_get_geometry_reply(s.connection, xcb_get_geometry(s.connection, window), nullptr));
    if (!geometry)
        return std::nullopt;
    auto origin = xcb::reply(xcb_translate_coordinates_reply(
        s.connection, xcb_translate_coordinates(s.connection, window, s.root, 0, 0), nullptr));
    if (!origin)
        return std::nullopt;
    // The border drawn round the window belongs to it, as a window's frame does.
    const int border = geometry->border_width;
    // The geometry's size excludes the border, so it is added on each side: an origin of (100,
    // 50), a border of 2 and a size of 640x480 give the Area (98, 48, 644, 484).
    return Area{origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
                geometry->height + 2 * border};
}

} // namespace glyphscope::screen
