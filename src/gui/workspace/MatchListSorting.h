#pragma once

// How the match list orders its rows: by the number in "Match (%)" or by the text of
// "Font name" or "File Path", and which order a click on a header asks for.

#include "engine/matching/MatchList.h"

#include <functional>

namespace glyphscope {

enum class MatchColumn { FontName = 0, Match = 1, FilePath = 2, Refined = 3 };

struct MatchListOrder {
    MatchColumn column = MatchColumn::Match;
    bool ascending = false;
};

// Strict weak order of two rows under order. "Match (%)" compares the percentages as shown, to
// two decimals; the text columns compare
// character codes, case-sensitive, so upper case comes before lower case.
using MatchRowLess = std::function<bool(const MatchRow&, const MatchRow&)>;
MatchRowLess matchRowLess(MatchListOrder order);

// The order after each run: highest percentage first.
inline constexpr MatchListOrder kBestFirst{MatchColumn::Match, false};

// The header clicks. "Match (%)" alternates highest first / lowest first, driven by
// sizeSortOrder (-1: the next click sorts highest first); its sign flips on every click. A
// text column clicked again flips its direction; a text column clicked for the first time
// sorts ascending. The text column is "Font name", descending, until a text header is clicked.
class MatchListSortState {
public:
    MatchListOrder headerClicked(MatchColumn column);
    int sizeSortOrder() const { return sizeSortOrder_; }

private:
    int sizeSortOrder_ = -1;
    MatchColumn textColumn_ = MatchColumn::FontName;
    bool textAscending_ = false;
};

} // namespace glyphscope
