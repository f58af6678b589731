/*
 * Scores a word picture by setting the text in the named face and passing the set word to
 * drawingLikeness; an empty grid or empty text gives 0 before anything is set.
 */
#include "engine/matching/WordMeasure.h"

namespace glyphscope {

WordMeasure::WordMeasure(FontRegistry& registry) : setter_(registry) {}

double WordMeasure::score(const PreparedSample& word, std::u32string_view text,
                          const std::string& faceName, bool bold, bool italic, int emPixels) {
    if (word.grid.values.empty() || text.empty())
        return 0;
    return drawingLikeness(word, setter_.set(LogicalFont{faceName, -emPixels, bold, italic}, text));
}

} // namespace glyphscope
