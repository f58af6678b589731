#include "engine/preview/PreviewTexts.h"

namespace glyphscope {

std::string previewCountText(std::size_t rows, bool systemSource) {
    return std::to_string(rows) + (systemSource ? " font(s)" : " font file(s)");
}

std::string previewSelectionText(std::size_t currentRow, std::size_t selected, std::size_t rows) {
    if (selected == 0)
        return {};
    if (selected == 1)
        return std::to_string(currentRow + 1) + " of " + std::to_string(rows);
    return "Selected " + std::to_string(selected) + " of " + std::to_string(rows);
}

std::string copyProgressCaption(std::size_t fonts) {
    return "Copy font files: " + std::to_string(fonts) + "  fonts selected";
}

PanePlace followingPanePlace(int x, int y, int paneWidth, int paneHeight, int windowWidth,
                             int windowHeight) {
    PanePlace place;
    place.left = x + paneWidth + 30 > windowWidth ? x - paneWidth - 10 : x + 7;
    place.top = y + paneHeight + 90 > windowHeight ? y - paneHeight / 2 : y + 35;
    return place;
}

} // namespace glyphscope
