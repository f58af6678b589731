#pragma once

// Row heights of the multi-column preview list for a sample size s (2..100).

namespace glyphscope {

inline constexpr int kPreviewMinSampleSize = 2;
inline constexpr int kPreviewMaxSampleSize = 100;
inline constexpr int kPreviewStartSampleSize = 25;
inline constexpr int kPreviewMaxColumns = 8;

// Space above the sample: the header line with the type icon.
inline constexpr int kPreviewHeaderHeight = 15;
// The sample of a multi-column cell starts this far below the cell's top.
inline constexpr int kPreviewColumnSampleTop = 18;
// A single-column row, once drawn, is its sample text's height plus this.
inline constexpr int kPreviewDrawnRowExtra = 15 + 7;

// Fixed height of every row in a layout of two or more columns: round((2.1 - 0.007 s) s) + 15.
int fixedRowHeight(int s);
// First height of a row in the single-column layout, before it is drawn:
// round((3.2 - 0.009 s) s).
int variableRowHeight(int s);
// Height of a single-column row after its sample text of the given height was drawn.
inline int drawnRowHeight(int sampleTextHeight) {
    return sampleTextHeight + kPreviewDrawnRowExtra;
}
// The sample size in a multi-column cell: halved (rounded, halves to even) for a face whose
// descent exceeds 25 pixels, which would not fit the fixed row otherwise.
int columnSampleSize(int s, int faceDescent);

} // namespace glyphscope
