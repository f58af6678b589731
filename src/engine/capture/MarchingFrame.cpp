#include "engine/capture/MarchingFrame.h"

#include <cstdlib>

namespace glyphscope::capture {

std::uint8_t nextFramePhase(std::uint8_t phase) {
    const std::uint8_t next = std::uint8_t(phase >> 2);
    return next == 0 ? kFirstFramePhase : next;
}

namespace {

// One straight edge from (x1, y1) towards (x2, y2), its end point left out. The edges of a
// frame are horizontal or vertical, so a step moves one pixel along one axis.
void addEdge(std::vector<FramePixel>& out, std::uint8_t& mask, Point from, Point to) {
    const int dx = to.x > from.x ? 1 : to.x < from.x ? -1 : 0;
    const int dy = to.y > from.y ? 1 : to.y < from.y ? -1 : 0;
    for (Point p = from; p != to; p.x += dx, p.y += dy) {
        mask = std::uint8_t(mask << 1);
        if (mask == 0)
            mask = 1;
        out.push_back({p, (mask & 0xE0) ? kRed : kWhite});
    }
}

} // namespace

std::vector<FramePixel> marchingFramePixels(int x1, int y1, int x2, int y2, std::uint8_t phase) {
    std::vector<FramePixel> pixels;
    if (x1 != x2 && y1 != y2)
        pixels.reserve(std::size_t(2 * (std::abs(x2 - x1) + std::abs(y2 - y1))));
    std::uint8_t mask = phase;
    addEdge(pixels, mask, {x1, y1}, {x2, y1});
    addEdge(pixels, mask, {x2, y1}, {x2, y2});
    addEdge(pixels, mask, {x2, y2}, {x1, y2});
    addEdge(pixels, mask, {x1, y2}, {x1, y1});
    return pixels;
}

FrameRing frameRing(int x1, int y1, int x2, int y2) {
    const Rect r = normalised(x1, y1, x2, y2);
    const Rect outer{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
    const Rect inner{outer.left + 2, outer.top + 2, outer.right - 2, outer.bottom - 2};
    return {outer, inner};
}

} // namespace glyphscope::capture
