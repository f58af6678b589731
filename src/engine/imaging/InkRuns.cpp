#include "engine/imaging/InkRuns.h"

#include <algorithm>
#include <cstring>

namespace glyphscope {
namespace {

inline bool isInk(const std::uint8_t* p) {
    return (p[0] | p[1] | p[2]) == 0;
}

// Below this many pixels a plain loop beats a call to the byte search.
constexpr int kShortSpan = 16;

// The first column in [from, to) of the row that holds ink, or to when there is none. Ink
// needs three zero bytes, so over long spans of 24-bit rows a fast search for zero bytes
// skips the paper.
int firstInkInRow(const std::uint8_t* row, int bpp, int from, int to) {
    if (bpp != 3 || to - from < kShortSpan) {
        for (int x = from; x < to; ++x)
            if (isInk(row + std::ptrdiff_t(x) * bpp))
                return x;
        return to;
    }
    const std::uint8_t* p = row + std::ptrdiff_t(from) * 3;
    const std::uint8_t* const end = row + std::ptrdiff_t(to) * 3;
    while (p < end) {
        const void* zero = std::memchr(p, 0, std::size_t(end - p));
        if (!zero)
            return to;
        const int x = int((static_cast<const std::uint8_t*>(zero) - row) / 3);
        const std::uint8_t* pixel = row + std::ptrdiff_t(x) * 3;
        if (isInk(pixel))
            return x;
        p = pixel + 3;
    }
    return to;
}

// The last column in [from, to) of the row that holds ink, or from - 1 when there is none.
int lastInkInRow(const std::uint8_t* row, int bpp, int from, int to) {
    if (bpp != 3 || to - from < kShortSpan) {
        for (int x = to - 1; x >= from; --x)
            if (isInk(row + std::ptrdiff_t(x) * bpp))
                return x;
        return from - 1;
    }
    const std::uint8_t* const begin = row + std::ptrdiff_t(from) * 3;
    const std::uint8_t* end = row + std::ptrdiff_t(to) * 3;
    while (end > begin) {
        const void* zero = memrchr(begin, 0, std::size_t(end - begin));
        if (!zero)
            return from - 1;
        const int x = int((static_cast<const std::uint8_t*>(zero) - row) / 3);
        const std::uint8_t* pixel = row + std::ptrdiff_t(x) * 3;
        if (isInk(pixel))
            return x;
        end = pixel;
    }
    return from - 1;
}

bool rowHasInk(const Bitmap& bitmap, int y, int from, int to) {
    return firstInkInRow(bitmap.row(y), bitmap.bytesPerPixel(), from, to) < to;
}

// Whether column x holds ink. The rows are tried from startRow on, wrapping round, and
// startRow is left at the row where ink was found: neighbouring columns of a character mostly
// have ink in the same rows, so a character's columns cost a read or two each.
bool columnHasInk(const Bitmap& bitmap, int x, int& startRow) {
    const std::ptrdiff_t offset = std::ptrdiff_t(x) * bitmap.bytesPerPixel();
    const int height = bitmap.height();
    for (int i = 0, y = startRow; i < height; ++i, y = (y + 1 == height ? 0 : y + 1))
        if (isInk(bitmap.row(y) + offset)) {
            startRow = y;
            return true;
        }
    return false;
}

// The run made of the columns [left, right) with its top and bottom ink rows.
InkRun withInkRows(const Bitmap& bitmap, int left, int right) {
    int top = 0;
    while (top < bitmap.height() && !rowHasInk(bitmap, top, left, right))
        ++top;
    int bottom = bitmap.height();
    while (bottom > top && !rowHasInk(bitmap, bottom - 1, left, right))
        --bottom;
    return InkRun{left, top, right, bottom};
}

} // namespace

bool isBlackOnWhite(const Bitmap& bitmap) {
    const int bpp = bitmap.bytesPerPixel();
    for (int y = 0; y < bitmap.height(); ++y) {
        const std::uint8_t* p = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x, p += bpp) {
            const bool white = (p[0] & p[1] & p[2]) == 0xFF;
            if (!white && !isInk(p))
                return false;
        }
    }
    return true;
}

std::optional<InkRun> NextInkRun(const Bitmap& bitmap, int start) {
    const int width = bitmap.width();
    start = std::max(start, 0);
    if (start >= width || bitmap.height() <= 0)
        return std::nullopt;

    // Left: the smallest ink column over all rows, looked for in blocks of columns that double
    // in width, so that a narrow gap costs few reads however wide the picture is. Within a
    // block each row only searches up to the best column so far.
    int left = width;
    int inkRow = 0;
    for (int from = start, block = 32; left == width && from < width; block *= 2) {
        const int to = std::min(width, from + block);
        int best = to;
        for (int y = 0; y < bitmap.height() && best > from; ++y) {
            const int x = firstInkInRow(bitmap.row(y), bitmap.bytesPerPixel(), from, best);
            if (x < best) {
                best = x;
                inkRow = y;
            }
        }
        if (best < to)
            left = best;
        from = to;
    }
    if (left == width)
        return std::nullopt;

    int right = left + 1;
    while (right < width && columnHasInk(bitmap, right, inkRow))
        ++right;
    return withInkRows(bitmap, left, right);
}

void CropCharacter(const Bitmap& source, Bitmap& target) {
    if (source.empty())
        return;
    // The last run a left-to-right scan finds is the one holding the rightmost ink column.
    int last = -1;
    int inkRow = 0;
    for (int y = 0; y < source.height() && last < source.width() - 1; ++y) {
        const int x = lastInkInRow(source.row(y), source.bytesPerPixel(), last + 1, source.width());
        if (x > last) {
            last = x;
            inkRow = y;
        }
    }
    if (last < 0)
        return;
    int left = last;
    while (left > 0 && columnHasInk(source, left - 1, inkRow))
        --left;
    const InkRun run = withInkRows(source, left, last + 1);
    Bitmap cut(run.width(), run.height());
    cut.draw(source, -run.left, -run.top);
    target = std::move(cut);
}

} // namespace glyphscope
