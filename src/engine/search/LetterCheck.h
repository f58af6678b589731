#pragma once

// The letters of a text the reader read, checked by the fonts that match the picture best. A
// reader trained on common faces takes the "g" of an unusual face for a "q", or its "R" for an
// "f"; the faces that match the rest of the word draw their own "g" far closer to that picture
// than their "q". Each character is tried as every letter and digit in the best few faces of a
// search, and a letter one of them draws clearly closer than the read one takes its place.

#include "engine/matching/MatchList.h"
#include "engine/matching/RefinedRanking.h"

#include <functional>
#include <vector>

namespace glyphscope {

// How many of a search's best rows the letters are tried in.
inline constexpr std::size_t kLetterCheckFaces = 5;

// How much closer (in points of the refined measure, 0..100) another letter must be drawn than
// the read one to take its place: the measure cannot tell a letter from its other case (the
// line tells that, which the reader sees), nor shapes that differ by a few pixels.
inline constexpr double kLetterCheckMargin = 8;

// The characters' letters after the check, in their order: each the read letter or the letter
// that replaces it. rows: the search's rows, best first; stop is asked between faces.
std::vector<char32_t> checkedLetters(const std::vector<SampleCharacter>& characters,
                                     const std::vector<MatchRow>& rows, bool bold, bool italic,
                                     const std::function<bool()>& stop = {});

} // namespace glyphscope
