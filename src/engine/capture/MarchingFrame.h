#pragma once

// The animated dashed outline ("marching ants") that the rectangle, icon and fixed-size
// overlays draw round the selection: three red pixels after five white ones, running on
// across corners, and moving two pixels along the outline at each tick of the animation.

#include "engine/capture/CaptureGeometry.h"
#include "engine/imaging/Bitmap.h"

#include <cstdint>
#include <vector>

namespace glyphscope::capture {

// The dash position at a frame's creation.
inline constexpr std::uint8_t kFirstFramePhase = 128;
// How often the frame moves on, in milliseconds.
inline constexpr int kFrameTickMs = 100;

// The phase after one tick: 128, 32, 8, 2, then 128 again.
std::uint8_t nextFramePhase(std::uint8_t phase);

struct FramePixel {
    Point at;
    Colour colour; // kRed or kWhite
    bool operator==(const FramePixel&) const = default;
};

// The outline of the rectangle with corners (x1, y1) and (x2, y2), pixel by pixel, edge by
// edge: top from the first corner, right, bottom back, left back up. Each edge leaves out its
// end point (the next edge starts there), so a rectangle with two equal corners has no pixels.
std::vector<FramePixel> marchingFramePixels(int x1, int y1, int x2, int y2, std::uint8_t phase);

// What erasing a frame repaints: the ring between outer and inner, one pixel wide, where the
// frame of corners (x1, y1), (x2, y2) can have drawn.
struct FrameRing {
    Rect outer;
    Rect inner;
};
FrameRing frameRing(int x1, int y1, int x2, int y2);

} // namespace glyphscope::capture
