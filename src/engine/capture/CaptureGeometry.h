#pragma once

// Rectangles, points and the coordinate rules every capture method shares: which monitor a
// capture covers, a dragged rectangle in normal form, and where a picture's coordinates start.
// All values are pixels of the virtual desktop unless a name says otherwise.

#include <vector>

namespace glyphscope::capture {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// A rectangle with its right and bottom edges outside it (width = right - left).
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool operator==(const Rect&) const = default;
};

// The rectangle spanned by two corners, smaller coordinates first.
Rect normalised(int x1, int y1, int x2, int y2);

// The monitor a capture covers: the requested index when it names one of the monitors,
// otherwise the monitor holding the cursor, or the one nearest it when the cursor is between
// monitors. -1 only when there are no monitors at all.
int chooseMonitor(int requested, const std::vector<Rect>& monitors, Point cursor);

// The smallest rectangle holding every monitor: the virtual desktop.
Rect virtualDesktop(const std::vector<Rect>& monitors);

// A screen position in the coordinates of a picture cut at selection (overlay coordinates)
// from the overlay covering monitor.
Point screenToBitmap(Point screen, const Rect& monitor, const Rect& selection);

// Whether a cursor at position (before its hotspot is taken off) is drawn into a picture of
// that size by the captures that check bounds: it stays clear of the left and top edges and
// at least 16 pixels inside the right and bottom ones.
bool cursorWithinBounds(Point position, int pictureWidth, int pictureHeight);

} // namespace glyphscope::capture
