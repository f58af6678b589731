#pragma once

// The characters of a sample as a search takes them: each cut character fitted to the sample
// box for the rough pass, and kept at its own size for the refined stage. The window and the
// command line hand their cut characters and letters to this and nothing else.

#include "engine/matching/RefinedRanking.h"
#include "engine/search/SearchRequest.h"

#include <vector>

namespace glyphscope {

// Adds the characters to the request, left to right, in the box of the resize setting (the
// sample box of the settings, 0..3). False, with the request's characters as they were, when
// a character holds no ink to fit.
bool addSampleCharacters(SearchRequest& request, std::vector<SampleCharacter> characters,
                         int resizeSetting);

} // namespace glyphscope
