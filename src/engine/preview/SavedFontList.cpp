/*
 * Builds the saved list as one CR LF text in memory, then hands it whole to writeFileSafely.
 */
#include "engine/preview/SavedFontList.h"

#include "platform/SafeFileWrite.h"

namespace glyphscope {

std::string savedFontListText(const std::string& dateLine, const std::vector<SavedFontRow>& rows) {
    // The date line is followed by two empty lines before the rows.
    std::string text = dateLine + "\r\n\r\n\r\n";
    for (const SavedFontRow& row : rows) {
        text += row.caption + '\t' + row.match + '\t' + row.path;
        // The refined cell is written, even empty, whenever other paths follow, so those paths
        // always start in the fifth column.
        if (!row.refined.empty() || !row.otherPaths.empty())
            text += '\t' + row.refined;
        for (const std::string& path : row.otherPaths)
            text += '\t' + path;
        text += "\r\n";
    }
    return text;
}

void saveFontList(const std::filesystem::path& file, const std::string& dateLine,
                  const std::vector<SavedFontRow>& rows) {
    writeFileSafely(file, savedFontListText(dateLine, rows));
}

} // namespace glyphscope
