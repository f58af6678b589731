/*
 * Turns a requested order into a row comparator for the model's stable sort, and keeps the state
 * that decides which order a header click asks for. The Match column keeps its own direction
 * counter, separate from the remembered text column and its direction.
 */
#include "gui/workspace/MatchListSorting.h"

namespace glyphscope {

MatchRowLess matchRowLess(MatchListOrder order) {
    // Raw refinedScore is compared, so rows never re-scored, whose score is negative, come last in
    // the descending order.
    if (order.column == MatchColumn::Refined) {
        if (order.ascending)
            return [](const MatchRow& a, const MatchRow& b) {
                return a.refinedScore < b.refinedScore;
            };
        return [](const MatchRow& a, const MatchRow& b) { return a.refinedScore > b.refinedScore; };
    }
    if (order.column == MatchColumn::Match) {
        // Percentages equal to two decimals compare as ties, and the stable sort keeps their
        // previous order.
        auto value = [](const MatchRow& row) { return shownPercentage(row.percentage); };
        if (order.ascending)
            return [value](const MatchRow& a, const MatchRow& b) { return value(a) < value(b); };
        return [value](const MatchRow& a, const MatchRow& b) { return value(a) > value(b); };
    }
    // std::string compares its bytes as unsigned values: UTF-8 keeps the order of the codes.
    using TextOf = const std::string& (*)(const MatchRow&);
    // Any column other than FontName, in practice FilePath, compares the path.
    const TextOf text =
        order.column == MatchColumn::FontName
            ? TextOf([](const MatchRow& row) -> const std::string& { return row.faceName; })
            : TextOf([](const MatchRow& row) -> const std::string& { return row.path; });
    if (order.ascending)
        return [text](const MatchRow& a, const MatchRow& b) { return text(a) < text(b); };
    // Swapping the arguments rather than negating keeps a strict weak order for equal texts.
    return [text](const MatchRow& a, const MatchRow& b) { return text(b) < text(a); };
}

MatchListOrder MatchListSortState::headerClicked(MatchColumn column) {
    // Always descending, and neither the Match counter nor the text state changes.
    if (column == MatchColumn::Refined)
        return {MatchColumn::Refined, false}; // the refined order, best first
    if (column == MatchColumn::Match) {
        // sizeSortOrder_ -1 gives descending and then becomes 1, so the next click sorts
        // ascending.
        const MatchListOrder order{MatchColumn::Match, sizeSortOrder_ == 1};
        sizeSortOrder_ = -sizeSortOrder_;
        return order;
    }
    if (column == textColumn_) {
        textAscending_ = !textAscending_;
    } else {
        textColumn_ = column;
        textAscending_ = true;
    }
    return {textColumn_, textAscending_};
}

} // namespace glyphscope
