#pragma once

// The candidates a refined run keeps below the threshold. The refined stage re-scores only the
// best of them by candidate score (see refineRows), so with a capacity only that many are held
// and memory stays the same however many fonts are tried.

#include "engine/matching/MatchList.h"

#include <cstddef>
#include <vector>

namespace glyphscope {

class KeptCandidates {
public:
    // capacity 0 holds every candidate: a text's characters average each font's scores, so any
    // font may come out on top.
    explicit KeptCandidates(std::size_t capacity = 0);

    void add(MatchRow row);
    // A candidate whose candidate score is below this would not be kept, now or later: the
    // worst held once all places are taken (the places only ever go to better candidates);
    // the lowest value until then.
    double scoreBound() const;
    // The candidates held, in the order they came; empties this.
    std::vector<MatchRow> take();

private:
    struct Entry {
        MatchRow row;
        std::size_t order;
    };
    // The order of the refined stage's choice: higher candidate score, then higher percentage,
    // then the earlier candidate.
    static bool better(const Entry& a, const Entry& b);

    std::size_t capacity_;
    std::size_t arrivals_ = 0;
    std::vector<Entry> entries_; // with a capacity, a heap whose top is the worst held
};

} // namespace glyphscope
