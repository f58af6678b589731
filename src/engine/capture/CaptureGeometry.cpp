/*
 * Integer geometry for captures: normalising dragged corners, choosing a monitor by index or by
 * distance to the cursor, bounding all monitors, and mapping screen points into a cut picture. No
 * state is kept, and each function works only on its arguments.
 */
#include "engine/capture/CaptureGeometry.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace glyphscope::capture {

Rect normalised(int x1, int y1, int x2, int y2) {
    return Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

namespace {

// Squared distance from p to the nearest pixel of r.
std::int64_t distanceSquared(const Rect& r, Point p) {
    // The right and bottom edges are exclusive, so the nearest column is right - 1. For example,
    // left 0, right 100 and p.x 105 give dx 6. Squaring in 64 bits avoids int overflow.
    const std::int64_t dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - (r.right - 1) : 0;
    const std::int64_t dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - (r.bottom - 1) : 0;
    return dx * dx + dy * dy;
}

} // namespace

int chooseMonitor(int requested, const std::vector<Rect>& monitors, Point cursor) {
    const int count = int(monitors.size());
    // A valid index wins. A negative or too large one falls back to the cursor.
    if (requested >= 0 && requested < count)
        return requested;
    int nearest = -1;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < count; ++i) {
        const std::int64_t d = distanceSquared(monitors[i], cursor);
        // A cursor inside a monitor gives distance 0. The strict comparison gives ties to the
        // lower index.
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

Rect virtualDesktop(const std::vector<Rect>& monitors) {
    // With no monitors, the result is the all-zero Rect.
    if (monitors.empty())
        return {};
    Rect all = monitors.front();
    for (const Rect& m : monitors) {
        all.left = std::min(all.left, m.left);
        all.top = std::min(all.top, m.top);
        all.right = std::max(all.right, m.right);
        all.bottom = std::max(all.bottom, m.bottom);
    }
    return all;
}

Point screenToBitmap(Point screen, const Rect& monitor, const Rect& selection) {
    // The monitor origin is taken off first, then the selection's. For example, screen x 1930,
    // monitor left 1920 and selection left 5 give x 5.
    return Point{screen.x - monitor.left - selection.left, screen.y - monitor.top - selection.top};
}

bool cursorWithinBounds(Point position, int pictureWidth, int pictureHeight) {
    // The comparisons are strict: with width 100, only x from 1 to 83 passes.
    return position.x > 0 && position.x < pictureWidth - 16 && position.y > 0 &&
           position.y < pictureHeight - 16;
}

} // namespace glyphscope::capture
