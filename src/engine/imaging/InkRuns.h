#pragma once

// The column scan that cuts characters out of a black-on-white picture. A column holds ink when
// any of its pixels is exactly black (0); a pixel of (1, 1, 1) is not ink. A run of adjacent
// ink columns is one character; its rectangle spans the rows that hold ink inside those columns.

#include "engine/imaging/Bitmap.h"

#include <algorithm>
#include <optional>

namespace glyphscope {

// A character's rectangle: right and bottom are exclusive.
struct InkRun {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const InkRun&) const = default;
};

// The smallest rectangle holding both.
inline InkRun unionOf(const InkRun& one, const InkRun& other) {
    return {std::min(one.left, other.left), std::min(one.top, other.top),
            std::max(one.right, other.right), std::max(one.bottom, other.bottom)};
}

// Whether every pixel is exactly black or exactly white: the pictures the scan is made for. On
// any other picture a scan that finds no ink may only need the picture cleaned first.
bool isBlackOnWhite(const Bitmap& bitmap);

// The first ink run whose left column is at or after column start; none when no column from
// start on holds ink. A run touching the right or bottom edge ends at the width or height.
std::optional<InkRun> NextInkRun(const Bitmap& bitmap, int start);

// The target receives a copy of the rightmost ink run's rectangle of the source (the last run
// a left-to-right scan finds). When the source holds no ink the target is left untouched, so
// callers that need an empty result pass a fresh, empty target.
void CropCharacter(const Bitmap& source, Bitmap& target);

} // namespace glyphscope
