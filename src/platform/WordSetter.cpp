#include "platform/WordSetter.h"

#include "platform/TextRendererImpl.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <hb-ft.h>
#include <hb.h>

namespace glyphscope {
namespace {

// One glyph drawn at its place: coverage rows of width bytes, from offset in the held drawings.
struct PlacedGlyph {
    long long left = 0;
    long long top = 0; // from the baseline, downwards
    int width = 0;
    int rows = 0;
    std::size_t offset = 0;
};

// 26.6 pixels to whole pixels, rounded.
long long wholePixels(long long position) {
    return position >= 0 ? (position + 32) / 64 : -((-position + 32) / 64);
}

} // namespace

struct WordSetter::Shaper {
    Shaper() : buffer(hb_buffer_create()) {}
    ~Shaper() { hb_buffer_destroy(buffer); }
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;

    hb_buffer_t* buffer;
    TextRenderer::Impl::RenderedGlyph drawing; // one glyph at a time, reused
    std::vector<PlacedGlyph> placed;
    std::vector<std::uint8_t> held; // the placed glyphs' coverage
};

WordSetter::WordSetter(FontRegistry& registry)
    : text_(registry), shaper_(std::make_unique<Shaper>()) {}
WordSetter::~WordSetter() = default;

GlyphCoverage WordSetter::set(const LogicalFont& font, std::u32string_view text) {
    TextRenderer::Impl& renderer = text_.impl();
    const TextRenderer::Impl::ResolvedFont* resolved = renderer.resolve(font);
    if (!resolved || text.empty())
        return {};
    for (const char32_t character : text)
        if (renderer.glyphIndex(*resolved->face, character) == 0)
            return {};
    FontFace& face = *resolved->face;
    const bool sized = resolved->sizeKey > 0 ? face.usePixelSize(resolved->sizeKey)
                                             : face.useStrike(-resolved->sizeKey - 1);
    if (!sized)
        return {};

    // HarfBuzz reads the face at the size just set (positions in 26.6 pixels) and a variable
    // face's coordinates, so a named instance is set as itself.
    hb_buffer_t* buffer = shaper_->buffer;
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()),
                        int(text.size()), 0, int(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_font_t* shaped = hb_ft_font_create(face.get(), nullptr);
    hb_shape(shaped, buffer, nullptr, 0);
    hb_font_destroy(shaped);
    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);

    std::vector<PlacedGlyph>& placed = shaper_->placed;
    std::vector<std::uint8_t>& held = shaper_->held;
    placed.clear();
    held.clear();
    const std::size_t heldLimit = std::size_t(kMaxWidth) * std::size_t(kMaxRows);
    long long pen = 0; // 26.6; long enough for any number of 16-bit advances
    for (unsigned i = 0; i < count; ++i) {
        TextRenderer::Impl::RenderedGlyph& drawing = shaper_->drawing;
        if (renderer.rasterise(*resolved, glyphs[i].codepoint, drawing) && drawing.width > 0 &&
            drawing.rows > 0) {
            const std::size_t size = drawing.coverage.size();
            if (held.size() + size > heldLimit)
                break;
            placed.push_back({wholePixels(pen + positions[i].x_offset) + drawing.left,
                              -wholePixels(positions[i].y_offset) - drawing.top, drawing.width,
                              drawing.rows, held.size()});
            held.insert(held.end(), drawing.coverage.begin(), drawing.coverage.end());
        }
        // Synthetic bold widens every advance by the width the strokes gain, as drawing does.
        pen += positions[i].x_advance + 64LL * resolved->emboldenPixels;
    }
    if (placed.empty())
        return {};

    long long left = LLONG_MAX, top = LLONG_MAX, right = LLONG_MIN, bottom = LLONG_MIN;
    for (const PlacedGlyph& glyph : placed) {
        left = std::min(left, glyph.left), right = std::max(right, glyph.left + glyph.width);
        top = std::min(top, glyph.top), bottom = std::max(bottom, glyph.top + glyph.rows);
    }
    const int width = int(std::min<long long>(right - left, kMaxWidth));
    const int rows = int(std::min<long long>(bottom - top, kMaxRows));
    picture_.assign(std::size_t(width) * std::size_t(rows), 0);
    for (const PlacedGlyph& glyph : placed) {
        const long long x0 = glyph.left - left, y0 = glyph.top - top;
        if (x0 >= width || y0 >= rows) // beyond the cut
            continue;
        const int columns = int(std::clamp<long long>(width - x0, 0, glyph.width));
        for (int y = 0; y < glyph.rows && y0 + y < rows; ++y) {
            const std::uint8_t* source = held.data() + glyph.offset + std::size_t(y) * glyph.width;
            std::uint8_t* target =
                picture_.data() + std::size_t(y0 + y) * std::size_t(width) + std::size_t(x0);
            // Overlapping glyphs (a kerned pair, a joining script) add their ink.
            for (int x = 0; x < columns; ++x)
                target[x] = std::uint8_t(std::min(255, target[x] + source[x]));
        }
    }
    return GlyphCoverage{width, rows, picture_.data(), 0, 0};
}

} // namespace glyphscope
