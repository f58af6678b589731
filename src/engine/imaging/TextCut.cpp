#include "engine/imaging/TextCut.h"

#include <algorithm>

namespace glyphscope {
namespace {

bool isInk(const std::uint8_t* p) {
    return (p[0] | p[1] | p[2]) == 0;
}

// How a column crosses the ink: how many separate strokes, and how many ink pixels in all.
struct ColumnInk {
    int strokes = 0;
    int pixels = 0;
    bool operator<(const ColumnInk& other) const {
        return strokes != other.strokes ? strokes < other.strokes : pixels < other.pixels;
    }
    bool operator==(const ColumnInk&) const = default;
};

ColumnInk inkInColumn(const Bitmap& picture, int x, int top, int bottom) {
    const std::ptrdiff_t offset = std::ptrdiff_t(x) * picture.bytesPerPixel();
    ColumnInk ink;
    bool inStroke = false;
    for (int y = top; y < bottom; ++y) {
        const bool here = isInk(picture.row(y) + offset);
        ink.pixels += here;
        ink.strokes += here && !inStroke;
        inStroke = here;
    }
    return ink;
}

// The rectangle of columns [left, right) of run trimmed to the rows holding ink.
InkRun trimmedRows(const Bitmap& picture, const InkRun& run, int left, int right) {
    InkRun piece{left, run.bottom, right, run.top};
    for (int y = run.top; y < run.bottom; ++y) {
        const std::uint8_t* row = picture.row(y);
        for (int x = left; x < right; ++x)
            if (isInk(row + std::ptrdiff_t(x) * picture.bytesPerPixel())) {
                piece.top = std::min(piece.top, y);
                piece.bottom = std::max(piece.bottom, y + 1);
                break;
            }
    }
    if (piece.top >= piece.bottom)
        piece.top = piece.bottom = run.top;
    return piece;
}

// One character made of connected pieces of ink: its box and its pixels.
struct Piece {
    InkRun box;
    std::vector<std::pair<int, int>> pixels; // (x, y) in the picture
};

// The 8-connected pieces of ink inside the run.
std::vector<Piece> piecesOf(const Bitmap& picture, const InkRun& run) {
    const int width = run.width();
    std::vector<char> seen(std::size_t(width) * std::size_t(run.height()), 0);
    const auto at = [&](int x, int y) {
        return std::size_t(y - run.top) * std::size_t(width) + std::size_t(x - run.left);
    };
    const auto inkAt = [&](int x, int y) {
        return x >= run.left && x < run.right && y >= run.top && y < run.bottom &&
               isInk(picture.row(y) + std::ptrdiff_t(x) * picture.bytesPerPixel());
    };
    std::vector<Piece> pieces;
    std::vector<std::pair<int, int>> pending;
    for (int y = run.top; y < run.bottom; ++y)
        for (int x = run.left; x < run.right; ++x) {
            if (seen[at(x, y)] || !inkAt(x, y))
                continue;
            Piece piece{{x, y, x + 1, y + 1}, {}};
            seen[at(x, y)] = 1;
            pending.push_back({x, y});
            while (!pending.empty()) {
                const auto [px, py] = pending.back();
                pending.pop_back();
                piece.pixels.push_back({px, py});
                piece.box = {std::min(piece.box.left, px), std::min(piece.box.top, py),
                             std::max(piece.box.right, px + 1), std::max(piece.box.bottom, py + 1)};
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (inkAt(px + dx, py + dy) && !seen[at(px + dx, py + dy)]) {
                            seen[at(px + dx, py + dy)] = 1;
                            pending.push_back({px + dx, py + dy});
                        }
            }
            pieces.push_back(std::move(piece));
        }
    return pieces;
}

// Pieces whose columns mostly overlap (by half the narrower one's width or more) are one
// character; the characters come left to right.
std::vector<Piece> charactersOf(std::vector<Piece> pieces) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < pieces.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < pieces.size() && !joined; ++j) {
                const InkRun& a = pieces[i].box;
                const InkRun& b = pieces[j].box;
                const int shared = std::min(a.right, b.right) - std::max(a.left, b.left);
                if (2 * shared < std::min(a.width(), b.width()))
                    continue;
                pieces[i].box = {std::min(a.left, b.left), std::min(a.top, b.top),
                                 std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
                pieces[i].pixels.insert(pieces[i].pixels.end(), pieces[j].pixels.begin(),
                                        pieces[j].pixels.end());
                pieces.erase(pieces.begin() + std::ptrdiff_t(j));
                joined = true;
            }
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.box.left < b.box.left; });
    return pieces;
}

// The ink runs of the picture, left to right.
std::vector<InkRun> inkRunsOf(const Bitmap& picture) {
    std::vector<InkRun> runs;
    for (auto run = NextInkRun(picture, 0); run; run = NextInkRun(picture, run->right))
        runs.push_back(*run);
    return runs;
}

} // namespace

std::vector<InkRun> cutIntoCharacters(const Bitmap& picture, int wanted) {
    std::vector<InkRun> runs = inkRunsOf(picture);
    if (runs.empty())
        return runs;
    // A piece narrower than this is not a letter of the word; a run is not split into them.
    const int minimumWidth = 2;
    while (int(runs.size()) < wanted) {
        int inkWidth = 0;
        for (const InkRun& run : runs)
            inkWidth += run.width();
        const double letterWidth = double(inkWidth) / wanted;
        // The run with the most letters' width in it, as long as it can be split.
        auto widest = std::max_element(runs.begin(), runs.end(),
                                       [](auto& a, auto& b) { return a.width() < b.width(); });
        if (widest->width() < 2 * minimumWidth || widest->width() < letterWidth)
            break;
        // Cut where the least ink crosses, in the run's middle: letters are at least a fraction
        // of the average letter wide, and at the edges a column is always thin.
        const int margin = std::max(minimumWidth, int(letterWidth / 3));
        const int from = widest->left + std::min(margin, widest->width() / 2 - 1);
        const int to = widest->right - std::min(margin, widest->width() / 2 - 1);
        int cut = from;
        ColumnInk least = inkInColumn(picture, from, widest->top, widest->bottom);
        for (int x = from; x < to; ++x) {
            // Nearer the middle wins a tie: the pieces come out alike.
            const ColumnInk ink = inkInColumn(picture, x, widest->top, widest->bottom);
            if (ink < least ||
                (ink == least && std::abs(2 * x - widest->left - widest->right) <
                                     std::abs(2 * cut - widest->left - widest->right))) {
                least = ink;
                cut = x;
            }
        }
        // Where two letters touch or overlap, a column crosses one short stroke; a column
        // through the middle of a letter mostly crosses two or more (a, g, R, e): such a cut
        // would halve a letter, and is not guessed at.
        if (least.strokes > 1 || least.pixels > std::max(1, widest->height() / 4))
            break;
        const InkRun whole = *widest;
        *widest = trimmedRows(picture, whole, whole.left, cut);
        runs.insert(widest + 1, trimmedRows(picture, whole, cut, whole.right));
    }
    return runs;
}

} // namespace glyphscope

namespace glyphscope {

std::vector<CutCharacter> cutCharacters(const Bitmap& picture, int wanted) {
    std::vector<InkRun> runs = inkRunsOf(picture);
    std::vector<CutCharacter> characters;
    if (int(runs.size()) < wanted) {
        std::vector<Piece> pieces;
        for (const InkRun& run : runs)
            for (Piece& character : charactersOf(piecesOf(picture, run)))
                pieces.push_back(std::move(character));
        if (int(pieces.size()) == wanted) {
            for (const Piece& piece : pieces) {
                Bitmap character(piece.box.width(), piece.box.height());
                for (const auto& [x, y] : piece.pixels)
                    character.setPixel(x - piece.box.left, y - piece.box.top, kBlack);
                characters.push_back({piece.box, std::move(character)});
            }
            return characters;
        }
    }
    for (const InkRun& run : cutIntoCharacters(picture, wanted)) {
        Bitmap character(run.width(), run.height());
        character.draw(picture, -run.left, -run.top);
        characters.push_back({run, std::move(character)});
    }
    return characters;
}

std::vector<Bitmap> cutCharacterPictures(const Bitmap& picture, int wanted) {
    std::vector<Bitmap> pictures;
    for (CutCharacter& character : cutCharacters(picture, wanted))
        pictures.push_back(std::move(character.picture));
    return pictures;
}

std::optional<InkRun> inkBoxOf(const Bitmap& picture) {
    const std::vector<InkRun> runs = inkRunsOf(picture);
    if (runs.empty())
        return std::nullopt;
    InkRun box = runs.front();
    for (const InkRun& run : runs)
        box = unionOf(box, run);
    return box;
}

Bitmap wordPicture(const Bitmap& picture) {
    const std::optional<InkRun> box = inkBoxOf(picture);
    return box ? picture.copyRect(box->left, box->top, box->width(), box->height()) : Bitmap();
}

} // namespace glyphscope
