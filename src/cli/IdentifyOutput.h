#pragma once

// What identify prints on stdout: the rows as tab-separated lines, or one JSON object of the
// text searched, the picture's characters and the rows.

#include "cli/IdentifySample.h"
#include "engine/matching/MatchList.h"

#include <vector>

namespace glyphscope::cli {

// Tab-separated: each row's face, percentage, path and, when the rows were refined, the refined
// score or "-" for a row not re-scored; then the face's other paths, one a column. JSON:
// {"text", "read", "characters": [{"text", "box": [left, top, width, height], "disagrees"}],
// "answer" (the answer's line), "confidence" (0..100), "sure", "families": [{"family", "score",
// "faces" (best first)}] (at most top), "rows": [{"face", "percentage", "path", "paths" (every
// path, for a face found at several), "refined" (when refining), "family", "scores" (per
// character), "word"}]}. At most top rows.
void printIdentifyResult(const IdentifySample& sample, const std::vector<MatchRow>& rows,
                         std::size_t top, bool json, bool refined);

} // namespace glyphscope::cli
