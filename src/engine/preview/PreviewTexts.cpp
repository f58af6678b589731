/*
 * Turns row counts into the preview page's status texts through the message catalogue, builds the
 * copy caption directly in English, and places the mouse-following pane by separate horizontal and
 * vertical edge tests.
 */
#include "engine/preview/PreviewTexts.h"

#include "engine/common/Messages.h"

namespace glyphscope {

std::string previewCountText(std::size_t rows, bool systemSource) {
    return formatMessage(systemSource ? MessageId::PreviewFontCount : MessageId::PreviewFileCount,
                         {std::to_string(rows)});
}

std::string previewSelectionText(std::size_t currentRow, std::size_t selected, std::size_t rows) {
    // No selection clears the status line rather than showing a count.
    if (selected == 0)
        return {};
    if (selected == 1)
        return formatMessage(MessageId::PreviewRowOfRows,
                             {std::to_string(currentRow + 1), std::to_string(rows)});
    return formatMessage(MessageId::PreviewSelectedOfRows,
                         {std::to_string(selected), std::to_string(rows)});
}

std::string copyProgressCaption(std::size_t fonts) {
    return "Copy font files: " + std::to_string(fonts) + "  fonts selected";
}

PanePlace followingPanePlace(int x, int y, int paneWidth, int paneHeight, int windowWidth,
                             int windowHeight) {
    PanePlace place;
    // With x 900, pane width 200 and window width 1000, 1130 passes 1000, so left is 690.
    place.left = x + paneWidth + 30 > windowWidth ? x - paneWidth - 10 : x + 7;
    place.top = y + paneHeight + 90 > windowHeight ? y - paneHeight / 2 : y + 35;
    return place;
}

} // namespace glyphscope
