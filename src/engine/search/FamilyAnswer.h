#pragma once

// The answer a user reads off a search: its ranked rows grouped by family (the styles of one
// family under it, best first) and how sure the first family is, from how far it stands ahead
// of the second.

#include "engine/matching/MatchList.h"

#include <cstddef>
#include <string>
#include <vector>

namespace glyphscope {

struct FamilyGroup {
    std::string family;
    double score = 0;              // the score of its best row (see rowScore)
    std::vector<std::size_t> rows; // indices into the search's rows, best first
};

struct FamilyAnswer {
    std::vector<FamilyGroup> families; // best first, in the order of their best rows
    // How often, on the project's benchmark, a first family that stands this far ahead of the
    // second was the right one, 0..100.
    int confidence = 0;
    // The first family is a sure answer: the page names it; otherwise it says that no match is
    // sure and lists the closest.
    bool sure = false;
};

// The score a row is ranked by: its refined score when it was re-scored, else its percentage.
double rowScore(const MatchRow& row);

// The family a row belongs to: its face's typographic family when known, else its face name.
std::string familyOf(const MatchRow& row);

// Groups rows given in rank order.
FamilyAnswer answerByFamily(const std::vector<MatchRow>& rows);

// The answer in one line: "Lato (99 % sure)", or "No sure match: the closest are A, B and C"
// naming at most `named` families. Empty when there is no family.
std::string answerHeadline(const FamilyAnswer& answer, std::size_t named = 3);

} // namespace glyphscope
