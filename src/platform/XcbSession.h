#pragma once

// The X server connection that Qt opened for this program, for the screen and window queries
// that Qt does not offer. Private to the platform layer.

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace glyphscope::xcb {

// Qt's connection and the root window of its first screen (the virtual desktop), or null
// when this session does not run on an X server.
struct Session {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    explicit operator bool() const { return connection != nullptr; }
};
Session session();

// Replies of xcb calls are malloc'ed and freed with free().
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> reply(T* raw) {
    return Reply<T>(raw, &std::free);
}

} // namespace glyphscope::xcb
