#pragma once

// A character of a face as the index keeps it: its outline's ink box stretched over a small grid
// of grey cells (the rough pass's outline grid, coarser), the box's width-to-height ratio, and
// where the box sits in the face's em with the pen's advance, so that the letters of a word can be
// set side by side again without the font file.

#include "engine/matching/RefinedMeasure.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace glyphscope {

// The characters every face is indexed with: letters, digits and the punctuation lettering
// uses most. Their number and the grid below keep a face within 4 KB.
inline constexpr std::u32string_view kIndexedCharacters =
    U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,:;!?'-&";
// The place of a character in kIndexedCharacters; -1 when it is not indexed.
int indexedCharacterSlot(char32_t character);

inline constexpr int kSignatureGrid = 10; // cells across and down
inline constexpr std::size_t kSignatureGridBytes = kSignatureGrid * kSignatureGrid / 2; // 4 bits

// Positions in 1/kSignatureUnits of the em.
inline constexpr int kSignatureUnits = 64;

struct GlyphSignature {
    std::array<std::uint8_t, kSignatureGridBytes> cells{}; // two cells a byte, row by row
    std::uint8_t aspect = 0;  // the ink box's width / height on a logarithmic scale
    std::int8_t left = 0;     // ink box from the pen's origin, rightwards
    std::int8_t right = 0;    //
    std::uint8_t top = 0;     // ink box from the top of the face's text cell, downwards
    std::uint8_t bottom = 0;  //
    std::uint8_t advance = 0; // the pen's advance

    static constexpr std::size_t kBytes = kSignatureGridBytes + 6;
    bool operator==(const GlyphSignature&) const = default;
};

// Where a glyph's ink lies in its face, in units of which em make the em.
struct GlyphPlacement {
    long em = 1;
    long left = 0, right = 0; // from the pen's origin
    long top = 0, bottom = 0; // from the top of the text cell
    long advance = 0;
};

// A signature from a kSignatureGrid x kSignatureGrid coverage grid (0..1), the ink box's ratio
// and its placement.
GlyphSignature makeSignature(const CoverageGrid& grid, double aspect,
                             const GlyphPlacement& placement);
// The signature's grid, coverage 0..1.
CoverageGrid signatureGrid(const GlyphSignature& signature);
double signatureAspect(const GlyphSignature& signature);

} // namespace glyphscope
