#pragma once

// The second look at a run's best rows: each is re-scored with the refined measure, the
// sample's characters drawn from the row's own font file, and those rows are ordered by it.
// Per-call state only (a font registry of its own), so it may run on any thread.

#include "engine/imaging/Bitmap.h"
#include "engine/matching/MatchList.h"

#include <functional>
#include <string>
#include <vector>

namespace glyphscope {

// One character of the sample: the cut character at its own size (black ink) and its code.
struct SampleCharacter {
    Bitmap picture;
    char32_t codepoint = 65;
};

// A text's whole word: the picture of all its ink and the text. A word of fewer than two
// characters is no word to compare.
struct SampleWord {
    Bitmap picture;
    std::u32string text;
    bool comparable() const { return text.size() > 1 && !picture.empty(); }
};

// How much of a row's refined score the whole word makes when the characters are scored too;
// the rest is the mean of the characters' scores. Measured on the catalogue benchmark's word
// pictures: the word tells spacing and proportions apart, the characters hold up better where a
// picture is rotated or blurred (a photograph), where a larger share loses.
inline constexpr double kWordShare = 0.35;

struct RefineSettings {
    int candidates = 50; // how many of the best rows are re-scored
    bool bold = false;
    bool italic = false;
    int jobs = 1; // threads that share the rows
};

inline constexpr int kDefaultRefineCandidates = 50;

// Sets refinedScore of the settings.candidates rows of the highest candidate score (a row's
// percentage when that is higher; equal scores keep the rows' order) and orders those rows by it,
// highest first; the other rows follow, highest percentage first. The refined score is the mean of
// the characters' refined scores (a character the font lacks scores 0); with a comparable word,
// kWordShare of it is the word measure's score of the row's set word, and with no characters it is
// that score alone. stop, when given, is asked before each row (on any of the threads) and ends the
// re-scoring early (rows not reached keep -1 and their place after the re-scored ones).
void refineRows(std::vector<MatchRow>& rows, const std::vector<SampleCharacter>& samples,
                const SampleWord& word, const RefineSettings& settings,
                const std::function<bool()>& stop = {});
// The characters alone.
inline void refineRows(std::vector<MatchRow>& rows, const std::vector<SampleCharacter>& samples,
                       const RefineSettings& settings, const std::function<bool()>& stop = {}) {
    refineRows(rows, samples, SampleWord{}, settings, stop);
}

} // namespace glyphscope
