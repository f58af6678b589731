/*
 * Checks each read letter against the best faces of a search. Every character's picture is
 * prepared once, then scored in up to kLetterCheckFaces rows, both as its read letter and as each
 * tried letter, keeping the highest score any face reached. A tried letter replaces the read one
 * only when its best score clears the read letter's best by kLetterCheckMargin and is not just the
 * read letter's other case.
 */
#include "engine/search/LetterCheck.h"

#include "engine/fontfiles/FontFiles.h"
#include "engine/matching/RefinedMeasure.h"
#include "platform/FontRegistry.h"

#include <algorithm>
#include <cwctype>
#include <memory>

namespace glyphscope {

namespace {

// The letters a character may be: the Latin letters and the digits.
std::u32string triedLetters() {
    // The order A..Z, a..z, 0..9 (62 letters) decides ties below: max_element keeps the first
    // highest score.
    std::u32string letters;
    for (char32_t c = U'A'; c <= U'Z'; ++c)
        letters += c;
    for (char32_t c = U'a'; c <= U'z'; ++c)
        letters += c;
    for (char32_t c = U'0'; c <= U'9'; ++c)
        letters += c;
    return letters;
}

// True only for two different characters with the same lower case, such as 'G' and 'g'.
bool sameLetterOtherCase(char32_t a, char32_t b) {
    return a != b && std::towlower(wint_t(a)) == std::towlower(wint_t(b));
}

} // namespace

std::vector<char32_t> checkedLetters(const std::vector<SampleCharacter>& characters,
                                     const std::vector<MatchRow>& rows, bool bold, bool italic,
                                     const std::function<bool()>& stop) {
    std::vector<char32_t> letters;
    std::vector<PreparedSample> prepared;
    for (const SampleCharacter& character : characters) {
        letters.push_back(character.codepoint);
        prepared.push_back(prepareSample(character.picture));
    }
    const std::u32string tried = triedLetters();
    // best[i][j]: the closest any face drew character i as tried letter j; read[i]: as read.
    std::vector<std::vector<double>> best(characters.size(), std::vector<double>(tried.size()));
    std::vector<double> read(characters.size());
    FontRegistry registry;
    RefinedMeasure measure(registry);
    for (std::size_t r = 0; r < std::min(rows.size(), kLetterCheckFaces); ++r) {
        // A stop returns the letters as read, none replaced.
        if (stop && stop())
            return letters;
        const MatchRow& row = rows[r];
        // A face that is not installed is loaded from its file for this row only; one that fails
        // to load is skipped.
        std::unique_ptr<LoadedFont> font;
        if (!row.installed) {
            font = std::make_unique<LoadedFont>(registry, fontResourceSpec(row.path));
            if (!font->loaded())
                continue;
        }
        for (std::size_t i = 0; i < characters.size(); ++i) {
            read[i] = std::max(read[i], measure.score(prepared[i], characters[i].codepoint,
                                                      row.faceName, bold, italic));
            for (std::size_t j = 0; j < tried.size(); ++j)
                best[i][j] = std::max(
                    best[i][j], measure.score(prepared[i], tried[j], row.faceName, bold, italic));
        }
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::size_t j =
            std::size_t(std::max_element(best[i].begin(), best[i].end()) - best[i].begin());
        // Example: read 70, best 'q' 79, and 79 >= 70 + 8, so 'q' takes the place. A read letter
        // that is among the tried ones scores exactly read[i] as itself, so it can never pass the
        // margin.
        if (best[i][j] >= read[i] + kLetterCheckMargin &&
            !sameLetterOtherCase(tried[j], letters[i]))
            letters[i] = tried[j];
    }
    return letters;
}

} // namespace glyphscope
