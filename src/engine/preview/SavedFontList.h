#pragma once

// The text file "Save filtered fonts" writes: a date line, two empty lines, then one line per
// match row (caption, tab, "Match (%)" text, tab, path and, for a row the refined stage
// re-scored, a tab and its "Refined (%)" text, the score the list is ranked by), UTF-8 with
// CR LF line ends. A face found at several paths has its other paths after that, each after a
// tab, its "Refined (%)" cell left empty when it was not re-scored.

#include <filesystem>
#include <string>
#include <vector>

namespace glyphscope {

struct SavedFontRow {
    std::string caption;
    std::string match;
    std::string path;
    std::string refined; // empty for a row that was not re-scored
    std::vector<std::string> otherPaths{};
};

std::string savedFontListText(const std::string& dateLine, const std::vector<SavedFontRow>& rows);

// Writes the list to file, replacing it only once the whole text is written; throws Error (Io)
// with the system's text when it cannot, leaving any old file as it was.
void saveFontList(const std::filesystem::path& file, const std::string& dateLine,
                  const std::vector<SavedFontRow>& rows);

} // namespace glyphscope
