#pragma once

// The rows of a search made one per face, however many paths the face was found at.

#include "engine/matching/MatchList.h"
#include "engine/search/SameFileCandidates.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace glyphscope {

// Each row takes the paths its file was also found at (copies: drawn once, under the first) and
// the files known to hold the same faces as its file (sameFaces, by the drawn file);
// rows of one known face identity (see FaceIdentity) become the first of them, which keeps its
// place and scores, with the others' paths. Then each row's paths are sorted and its path is
// the first of them, so that the row does not depend on which copy a walk met first. Rows
// without other paths are left exactly as they were.
std::vector<MatchRow>
oneRowPerFace(std::vector<MatchRow> rows, const SameFileCandidates& copies,
              const std::unordered_map<std::string, std::vector<std::string>>& sameFaces = {});

} // namespace glyphscope
