#include "engine/preview/WordComparison.h"

#include "engine/imaging/Resampling.h"
#include "platform/WordSetter.h"

#include <algorithm>
#include <cmath>

namespace glyphscope {

namespace {

constexpr int kMidGrey = 128;
// Sizes the face is set at: below, letters are specks; above, the setter cuts the picture.
constexpr int kSmallestEm = 4;
constexpr int kLargestEm = 1000;

bool isInk(Colour colour) {
    return (int(redOf(colour)) + greenOf(colour) + blueOf(colour)) < 3 * kMidGrey;
}

struct InkBox {
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive; right < left: no ink
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool empty() const { return right < left; }
};

InkBox inkBox(const Bitmap& picture) {
    InkBox box{picture.width(), picture.height(), -1, -1};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (isInk(picture.pixel(x, y))) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box.right < 0 ? InkBox{} : box;
}

// The text set so that its ink is as tall as height: set once at that em, then at the em its
// ink height asks for (ascenders and descenders make the ink taller or shorter than the em).
GlyphCoverage setAtInkHeight(WordSetter& setter, LogicalFont font, std::u32string_view text,
                             int height) {
    font.pixelHeight = -std::clamp(height, kSmallestEm, kLargestEm);
    const GlyphCoverage first = setter.set(font, text);
    if (first.empty() || first.rows == height)
        return first;
    const int em = int(std::lround(double(height) * height / first.rows));
    font.pixelHeight = -std::clamp(em, kSmallestEm, kLargestEm);
    return setter.set(font, text);
}

// The set text as a grey picture stretched over the picture's ink box: spacing that a setter
// and the lettering's maker chose differently drifts a few pixels over a word, and stretched,
// the letters of the right face land on the picture's letters, as the word measure sees them.
Bitmap stretchedOver(const GlyphCoverage& set, const InkBox& box) {
    Bitmap grey(set.width, set.rows);
    for (int y = 0; y < set.rows; ++y)
        for (int x = 0; x < set.width; ++x) {
            const auto paper = std::uint8_t(
                255 - set.values[std::size_t(y) * std::size_t(set.width) + std::size_t(x)]);
            grey.setPixel(x, y, rgb(paper, paper, paper));
        }
    Bitmap stretched(box.width(), box.height());
    ResampleBilinear(grey, stretched);
    return stretched;
}

} // namespace

WordComparison compareWord(FontRegistry& registry, const Bitmap& word, std::u32string_view text,
                           const std::string& faceName, bool bold, bool italic) {
    const InkBox ink = inkBox(word);
    if (ink.empty() || text.empty())
        return {};
    WordSetter setter(registry);
    const GlyphCoverage set =
        setAtInkHeight(setter, LogicalFont{faceName, 0, bold, italic}, text, ink.height());
    if (set.empty())
        return {};

    const Bitmap face = stretchedOver(set, ink);
    const int width = ink.width();
    const int height = ink.height();
    WordComparison comparison{Bitmap(width, height), Bitmap(width, height),
                              std::vector<InkOverlap>(std::size_t(width) * std::size_t(height))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inPicture = isInk(word.pixel(ink.left + x, ink.top + y));
            const bool inFace = isInk(face.pixel(x, y));
            if (inPicture)
                comparison.picture.setPixel(x, y, kBlack);
            if (inFace)
                comparison.candidate.setPixel(x, y, kBlack);
            comparison.overlap[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                inPicture && inFace ? InkOverlap::Shared
                : inPicture         ? InkOverlap::PictureOnly
                : inFace            ? InkOverlap::FaceOnly
                                    : InkOverlap::Paper;
        }
    return comparison;
}

} // namespace glyphscope
