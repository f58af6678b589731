#pragma once

// The texts the preview page shows in the status line and the copy progress caption, and where
// the picture pane goes when it follows the mouse.

#include <cstddef>
#include <string>

namespace glyphscope {

// After a fill: "12 font(s)" for face names of the system source, "12 font file(s)" otherwise.
std::string previewCountText(std::size_t rows, bool systemSource);
// After a click: "3 of 12" for one selected row (the current row, from 1), "Selected 4 of 12"
// for several; empty when nothing is selected.
std::string previewSelectionText(std::size_t currentRow, std::size_t selected, std::size_t rows);
// "Copy font files: 3  fonts selected".
std::string copyProgressCaption(std::size_t fonts);

struct PanePlace {
    int left = 0;
    int top = 0;
};
// The pane's place beside the mouse at (x, y): to the right and below it, or to its left
// and straddling it where it would run past the window's right or bottom edge.
PanePlace followingPanePlace(int x, int y, int paneWidth, int paneHeight, int windowWidth,
                             int windowHeight);

} // namespace glyphscope
