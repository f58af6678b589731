#include "imaging/InkRuns.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace glyphscope {
namespace {

inline bool isInk(const std::uint8_t* p) { return (p[0] | p[1] | p[2]) == 0; }

// The first column in [from, to) of the row that holds ink, or to when there is none. Ink
// needs three zero bytes, so a fast search for zero bytes skips the paper of 24-bit rows.
int firstInkInRow(const std::uint8_t* row, int bytesPerPixel, int from, int to) {
    if (bytesPerPixel != 3) {
        for (int x = from; x < to; ++x)
            if (isInk(row + std::ptrdiff_t(x) * bytesPerPixel))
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

bool rowHasInk(const Bitmap& bitmap, int y, int from, int to) {
    return firstInkInRow(bitmap.row(y), bitmap.bytesPerPixel(), from, to) < to;
}

// Sets flags[x - from] for every column x in [from, to) that holds ink in any row. Stops
// early once every column of the range is known to hold ink.
void markInkColumns(const Bitmap& bitmap, int from, int to, std::vector<std::uint8_t>& flags) {
    flags.assign(std::size_t(to - from), 0);
    int marked = 0;
    const int bpp = bitmap.bytesPerPixel();
    for (int y = 0; y < bitmap.height() && marked < to - from; ++y) {
        const std::uint8_t* row = bitmap.row(y);
        for (int x = firstInkInRow(row, bpp, from, to); x < to;
             x = firstInkInRow(row, bpp, x + 1, to)) {
            std::uint8_t& flag = flags[std::size_t(x - from)];
            marked += flag == 0;
            flag = 1;
        }
    }
}

// Fills in top and bottom of a run whose columns are known.
InkRun withInkRows(const Bitmap& bitmap, int left, int right) {
    InkRun run{left, 0, right, 0};
    int top = 0;
    while (top < bitmap.height() && !rowHasInk(bitmap, top, left, right))
        ++top;
    int bottom = bitmap.height();
    while (bottom > top && !rowHasInk(bitmap, bottom - 1, left, right))
        --bottom;
    run.top = top;
    run.bottom = bottom;
    return run;
}

} // namespace

std::optional<InkRun> NextInkRun(const Bitmap& bitmap, int start) {
    const int width = bitmap.width();
    start = std::max(start, 0);
    if (start >= width || bitmap.height() <= 0)
        return std::nullopt;

    // Left: the smallest ink column over all rows; each row only searches up to the best so far.
    int left = width;
    for (int y = 0; y < bitmap.height() && left > start; ++y)
        left = firstInkInRow(bitmap.row(y), bitmap.bytesPerPixel(), start, left);
    if (left == width)
        return std::nullopt;

    // Right: the first blank column after left, looked for in growing blocks of columns so that
    // rows are read in memory order.
    int right = left + 1;
    std::vector<std::uint8_t> flags;
    for (int block = 16; right < width; block *= 2) {
        const int end = std::min(width, right + block);
        markInkColumns(bitmap, right, end, flags);
        const auto blank = std::find(flags.begin(), flags.end(), std::uint8_t(0));
        right += int(blank - flags.begin());
        if (blank != flags.end())
            break;
    }
    return withInkRows(bitmap, left, right);
}

void CropCharacter(const Bitmap& source, Bitmap& target) {
    if (source.empty())
        return;
    // The last run a left-to-right scan finds is the rightmost stretch of ink columns.
    std::vector<std::uint8_t> inkColumns;
    markInkColumns(source, 0, source.width(), inkColumns);
    int right = source.width();
    while (right > 0 && !inkColumns[std::size_t(right - 1)])
        --right;
    if (right == 0)
        return;
    int left = right - 1;
    while (left > 0 && inkColumns[std::size_t(left - 1)])
        --left;
    const InkRun run = withInkRows(source, left, right);
    Bitmap cut(run.width(), run.height());
    cut.draw(source, -run.left, -run.top);
    target = std::move(cut);
}

} // namespace glyphscope
