#pragma once

// A search of one cut character run to its end with nobody watching, for tests that only look
// at its rows.

#include "engine/imaging/CroppedCharacters.h"
#include "engine/search/SearchPipeline.h"

namespace glyphscope::testing {

// The request of a one-character search over the source of the given kind (its folder,
// database and filter left to the caller), re-scoring the best five rows on two threads.
inline SearchRequest oneCharacterSearch(const Bitmap& cut, char32_t codepoint, FontSource kind,
                                        bool refine) {
    SearchRequest request;
    request.characters.push_back({fitSampleToBox(cut, 0), cut, codepoint});
    request.source.kind = kind;
    request.settings.refine = refine;
    request.refineCount = 5;
    request.jobs = 2;
    return request;
}

// Runs the search without a stop, its progress and rows unseen until the result.
inline SearchResult runQuietly(const SearchRequest& request) {
    struct Quiet : JobControl, SearchSink {
        bool stopRequested() const override { return false; }
    } quiet;
    return runSearch(request, quiet, quiet);
}

} // namespace glyphscope::testing
