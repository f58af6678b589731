/*
 * Decides where a window rectangle read from the settings file goes on the current screens. All
 * input coordinates are widened to 64 bits before any sum. The stored rectangle is matched against
 * every screen, and the one it overlaps most is chosen. Its size is then clamped between minimum
 * and that screen's size, and its top-left corner is clamped so it stays inside the screen.
 */
#include "app/PlacementOnScreens.h"

#include <algorithm>

namespace glyphscope {
namespace {

// The area two rectangles share, in a width that no stored rectangle can overflow.
long long sharedArea(long long left, long long top, long long right, long long bottom,
                     const QRect& screen) {
    // The screen's exclusive right edge is left + width, matching the stored right. Stored
    // (0,0,800,600) on screen (0,0,1920,1080) gives 800 by 600, an area of 480000.
    const long long width = std::min<long long>(right, screen.left() + 1LL * screen.width()) -
                            std::max<long long>(left, screen.left());
    const long long height = std::min<long long>(bottom, screen.top() + 1LL * screen.height()) -
                             std::max<long long>(top, screen.top());
    return width > 0 && height > 0 ? width * height : 0;
}

} // namespace

std::optional<QRect> placementOnScreens(const std::array<int, 4>& stored,
                                        const QList<QRect>& screens, const QSize& minimum) {
    const long long left = stored[0], top = stored[1], right = stored[2], bottom = stored[3];
    // A zero or negative width or height means there is nothing to place.
    if (right <= left || bottom <= top)
        return std::nullopt;
    const QRect* best = nullptr;
    long long bestArea = 0;
    for (const QRect& screen : screens)
        if (const long long area = sharedArea(left, top, right, bottom, screen); area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    if (!best)
        return std::nullopt;
    // The std::max keeps the upper bound no lower than the lower one, as std::clamp requires. A
    // stored width of 3000 on a 1920-wide screen becomes 1920, but a minimum wider than the screen
    // wins.
    const QSize size(int(std::clamp<long long>(right - left, minimum.width(),
                                               std::max(minimum.width(), best->width()))),
                     int(std::clamp<long long>(bottom - top, minimum.height(),
                                               std::max(minimum.height(), best->height()))));
    // best->right() is inclusive, hence + 1. On a screen spanning x 0..1919 with width 800, a
    // stored left of 1500 clamps to 1120. If the window is wider than the screen, it is pinned to
    // the screen's left.
    const int x = int(std::clamp<long long>(
        left, best->left(), std::max(best->left(), best->right() + 1 - size.width())));
    const int y = int(std::clamp<long long>(
        top, best->top(), std::max(best->top(), best->bottom() + 1 - size.height())));
    return QRect(QPoint(x, y), size);
}

} // namespace glyphscope
