#pragma once

// The first step of a search over many fonts: the source's glyph index brought up to date (new
// and changed files read, the index written back) and the files of the faces it ranks best, which
// alone the rough pass then draws.

#include "engine/common/JobControl.h"
#include "engine/search/SearchRequest.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace glyphscope {

struct LikelyFiles {
    // The files to draw; nothing when every file of the source is drawn (the index switched
    // off, few files, symbol fonts asked for: they are not lettering the index knows).
    std::optional<std::vector<std::string>> files; // in the source's order
    // Files not drawn because they hold the faces of a drawn one: its other paths, by it.
    std::unordered_map<std::string, std::vector<std::string>> sameFaces;
    bool stopped = false;
};

LikelyFiles chooseLikelyFiles(const SearchRequest& request, JobControl& control);

} // namespace glyphscope
