/*
 * Finds the X connection that Qt opened, together with the root of the first screen, and returns
 * an empty session on any other platform or when either is missing.
 */
#include "platform/XcbSession.h"

#include <QGuiApplication>

namespace glyphscope::xcb {

Session session() {
    auto* app = qGuiApp;
    if (!app || QGuiApplication::platformName() != "xcb")
        return {};
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return {};
    xcb_connection_t* c = x11->connection();
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    if (!it.rem)
        return {};
    return Session{c, it.data->root};
}

} // namespace glyphscope::xcb
