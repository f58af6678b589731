/*
 * Keeps the matched rows a refined run may re-score, either every one or, with a capacity, only
 * the best by candidate score. With a capacity the entries form a heap whose front is the worst
 * held, so each newcomer is weighed against that one entry alone. take() puts the survivors back
 * in arrival order.
 */
#include "engine/matching/KeptCandidates.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace glyphscope {

KeptCandidates::KeptCandidates(std::size_t capacity) : capacity_(capacity) {}

// The final tie-break favours the earlier arrival, so no two entries are ever equal.
bool KeptCandidates::better(const Entry& a, const Entry& b) {
    if (a.row.candidateScore != b.row.candidateScore)
        return a.row.candidateScore > b.row.candidateScore;
    if (a.row.percentage != b.row.percentage)
        return a.row.percentage > b.row.percentage;
    return a.order < b.order;
}

void KeptCandidates::add(MatchRow row) {
    Entry entry{std::move(row), arrivals_++};
    if (capacity_ == 0) {
        entries_.push_back(std::move(entry));
        return;
    }
    if (entries_.size() < capacity_) {
        entries_.push_back(std::move(entry));
        std::push_heap(entries_.begin(), entries_.end(), better);
        return;
    }
    // A newcomer tied in both scores with the worst held arrives later and so is not better: the
    // earlier entry stays.
    if (!better(entry, entries_.front()))
        return;
    // pop_heap moves the worst entry to the back, where the newcomer overwrites it before the heap
    // is rebuilt.
    std::pop_heap(entries_.begin(), entries_.end(), better);
    entries_.back() = std::move(entry);
    std::push_heap(entries_.begin(), entries_.end(), better);
}

double KeptCandidates::scoreBound() const {
    if (capacity_ == 0 || entries_.size() < capacity_)
        return std::numeric_limits<double>::lowest();
    return entries_.front().row.candidateScore;
}

std::vector<MatchRow> KeptCandidates::take() {
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.order < b.order; });
    std::vector<MatchRow> rows;
    rows.reserve(entries_.size());
    for (Entry& entry : entries_)
        rows.push_back(std::move(entry.row));
    entries_.clear();
    return rows;
}

} // namespace glyphscope
