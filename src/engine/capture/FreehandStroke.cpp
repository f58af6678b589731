/*
 * Collects the mouse points of a freehand stroke and cuts the enclosed region out of a frozen
 * screen picture. add keeps a running box for the size shown while drawing. cutFrom recomputes its
 * own box, shifts the polygon into it, and asks polygonCoverage which pixels lie inside by the
 * non-zero winding rule. It then copies only those pixels from frozen into a Bgr32 picture of the
 * box's size.
 */
#include "engine/capture/FreehandStroke.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glyphscope::capture {

void FreehandStroke::add(Point p) {
    points_.push_back(p);
    xMin_ = std::min(xMin_, p.x);
    yMin_ = std::min(yMin_, p.y);
    xMax_ = std::max(xMax_, p.x);
    yMax_ = std::max(yMax_, p.y);
}

// The span is not counted inclusively: points at y 10 and 15 give 5.
int FreehandStroke::runningHeight() const {
    return yMax_ - yMin_;
}

int FreehandStroke::runningWidth() const {
    return xMax_ - xMin_;
}

std::vector<bool> polygonCoverage(const std::vector<Point>& polygon, int width, int height) {
    // The result is sized even for the early return, with all flags false.
    std::vector<bool> inside(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)));
    const std::size_t n = polygon.size();
    // Fewer than three corners enclose nothing.
    if (n < 3 || width <= 0 || height <= 0)
        return inside;
    // Row by row at the pixel centres: where each edge crosses the row, and which way it runs.
    std::vector<std::pair<double, int>> crossings;
    for (int y = 0; y < height; ++y) {
        const double cy = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const Point a = polygon[i];
            const Point b = polygon[(i + 1) % n];
            // A horizontal edge never crosses a row's centre line, and it would divide by zero
            // below.
            if (a.y == b.y)
                continue;
            const bool down = a.y < b.y;
            const double top = down ? a.y : b.y;
            const double bottom = down ? b.y : a.y;
            // The half-open range counts a vertex shared by two edges only once.
            if (cy < top || cy >= bottom)
                continue;
            // Linear interpolation along the edge: a=(0,0), b=(10,10) and cy 2.5 give x 2.5.
            const double x = a.x + (cy - a.y) * double(b.x - a.x) / double(b.y - a.y);
            // Downward edges add 1 and upward edges take 1 away. A non-zero sum between two
            // crossings means that span is inside.
            crossings.emplace_back(x, down ? 1 : -1);
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
            winding += crossings[k].second;
            if (winding == 0)
                continue;
            // Pixels whose centre lies between this crossing and the next.
            const int from = std::max(0, int(std::ceil(crossings[k].first - 0.5)));
            const int to = std::min(width, int(std::ceil(crossings[k + 1].first - 0.5)));
            for (int x = from; x < to; ++x)
                inside[std::size_t(y) * std::size_t(width) + std::size_t(x)] = true;
        }
    }
    return inside;
}

Bitmap FreehandStroke::cutFrom(const Bitmap& frozen) const {
    if (points_.empty())
        return Bitmap(0, 0, Bitmap::Format::Bgr32);
    // The box starts from these values whatever the stroke, as the overlay has always done.
    int minX = 99999, minY = 99999, maxX = 0, maxY = 0;
    for (const Point& p : points_) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // No column is added for the far edge: points from x 10 to 20 give 10 columns, and the point
    // at x 20 falls outside the picture.
    const int width = std::max(0, maxX - minX);
    const int height = std::max(0, maxY - minY);
    Bitmap result(width, height, Bitmap::Format::Bgr32);
    // A stroke with zero width or height returns the empty picture.
    if (result.empty())
        return result;
    // The release point closes the stroke but is not one of the polygon's corners.
    std::vector<Point> polygon(points_.begin(), points_.end() - 1);
    for (Point& p : polygon)
        p = {p.x - minX, p.y - minY};
    const std::vector<bool> inside = polygonCoverage(polygon, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (inside[std::size_t(y) * std::size_t(width) + std::size_t(x)]) {
                const Colour c = frozen.pixel(minX + x, minY + y);
                // Pixels that frozen reports as kInvalidColour keep the new bitmap's initial
                // value.
                if (c != kInvalidColour)
                    result.setPixel(x, y, c);
            }
    return result;
}

} // namespace glyphscope::capture
