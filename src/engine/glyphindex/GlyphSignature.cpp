/*
 * Converts a glyph's coverage grid, ink-box ratio and placement into the fixed-size signature and
 * back. Coverage becomes 16 levels packed two cells a byte, the ratio one byte on a log scale, and
 * positions 64ths of the em clamped into a byte. signatureGrid and signatureAspect invert the
 * first two, up to that rounding.
 */
#include "engine/glyphindex/GlyphSignature.h"

#include <algorithm>
#include <cmath>

namespace glyphscope {
namespace {

// The ratio's logarithm in steps of 1/kAspectSteps: e^-4 .. e^4 covers a hairline to a dash.
constexpr double kAspectSteps = 32;
constexpr double kAspectOffset = 4;

// Scales a position to 64ths of the em and rounds, so 500 of a 1000 em gives 32. A value past the
// byte's range is clamped, not wrapped.
std::uint8_t toUnsignedUnits(long position, long em) {
    return std::uint8_t(
        std::clamp<long>(std::lround(double(position) * kSignatureUnits / em), 0, 255));
}
std::int8_t toSignedUnits(long position, long em) {
    return std::int8_t(
        std::clamp<long>(std::lround(double(position) * kSignatureUnits / em), -128, 127));
}

} // namespace

int indexedCharacterSlot(char32_t character) {
    const std::size_t at = kIndexedCharacters.find(character);
    return at == std::u32string_view::npos ? -1 : int(at);
}

GlyphSignature makeSignature(const CoverageGrid& grid, double aspect,
                             const GlyphPlacement& placement) {
    GlyphSignature signature;
    for (std::size_t i = 0; i < grid.values.size() && i / 2 < kSignatureGridBytes; ++i) {
        const auto level = std::uint8_t(std::lround(std::clamp(grid.values[i], 0.0f, 1.0f) * 15));
        // Even cells take the high nibble and odd cells the low one. Coverage 0.5 rounds to level
        // 8, so cell 0 at 0.5 and cell 1 at 1.0 give byte 0x8F.
        signature.cells[i / 2] |= std::uint8_t(i % 2 == 0 ? level << 4 : level);
    }
    // A ratio of 1 lands on step 128, and ratios beyond e^±4 clamp to 0 or 255. A ratio of zero or
    // less is first raised to 1e-6 so the logarithm stays finite.
    const double step = (std::log(std::max(aspect, 1e-6)) + kAspectOffset) * kAspectSteps;
    signature.aspect = std::uint8_t(std::clamp<long>(std::lround(step), 0, 255));
    // An em of zero or less counts as 1, so the scaling below never divides by zero.
    const long em = std::max(placement.em, 1L);
    signature.left = toSignedUnits(placement.left, em);
    signature.right = toSignedUnits(placement.right, em);
    signature.top = toUnsignedUnits(placement.top, em);
    signature.bottom = toUnsignedUnits(placement.bottom, em);
    signature.advance = toUnsignedUnits(placement.advance, em);
    return signature;
}

CoverageGrid signatureGrid(const GlyphSignature& signature) {
    CoverageGrid grid{kSignatureGrid, kSignatureGrid,
                      std::vector<float>(std::size_t(kSignatureGrid) * kSignatureGrid)};
    for (std::size_t i = 0; i < grid.values.size(); ++i) {
        const std::uint8_t byte = signature.cells[i / 2];
        grid.values[i] = float(i % 2 == 0 ? byte >> 4 : byte & 15) / 15.0f;
    }
    return grid;
}

double signatureAspect(const GlyphSignature& signature) {
    return std::exp(signature.aspect / kAspectSteps - kAspectOffset);
}

} // namespace glyphscope
