#pragma once

// The outline a user draws with the mouse over the freehand overlay, and the picture it cuts
// out of the frozen screen: the outline's bounding box, with every pixel outside the outline
// white.

#include "engine/capture/CaptureGeometry.h"
#include "engine/imaging/Bitmap.h"

#include <vector>

namespace glyphscope::capture {

class FreehandStroke {
public:
    // One mouse position of the stroke, in overlay coordinates.
    void add(Point p);
    const std::vector<Point>& points() const { return points_; }
    bool empty() const { return points_.empty(); }

    // The running size shown while drawing, height and width of the points so far.
    int runningHeight() const;
    int runningWidth() const;

    // The picture the stroke cuts out of frozen (overlay coordinates = frozen pixels): as wide
    // and high as the span of the points, white outside the polygon of the points (all but the
    // last, which the mouse release adds), the frozen pixels inside it by the non-zero winding
    // rule. Empty when the stroke has no extent in one direction.
    Bitmap cutFrom(const Bitmap& frozen) const;

private:
    std::vector<Point> points_;
    int xMin_ = 1000000, yMin_ = 1000000, xMax_ = 0, yMax_ = 0;
};

// The pixels of a width x height area whose centres the closed polygon covers by the non-zero
// winding rule, as one flag per pixel, rows top-down.
std::vector<bool> polygonCoverage(const std::vector<Point>& polygon, int width, int height);

} // namespace glyphscope::capture
