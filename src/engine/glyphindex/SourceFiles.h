#pragma once

// The font files a search's source draws its candidates from, listed without opening any: a
// folder's (or tree's) font files, the database's files that pass its filter, the files the
// installed families are drawn from.

#include "engine/matching/MatchingRun.h"

#include <functional>
#include <string>
#include <vector>

namespace glyphscope {

// Each file once, in the order a run meets it. beforeStep runs now and then (before every folder,
// every few records) so that a long listing can be stopped by throwing.
std::vector<std::string> sourceFontFiles(
    const MatchingRunSource& source, const std::function<void()>& beforeStep = [] {});

} // namespace glyphscope
