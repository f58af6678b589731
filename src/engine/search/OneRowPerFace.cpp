/*
 * Merges a search's rows by face. Each row first gathers its file's copies and same-face files as
 * other paths. Rows whose known identity was seen before then fold into the first such row, and
 * last every row's paths are sorted.
 */
#include "engine/search/OneRowPerFace.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace glyphscope {

namespace {

void appendPaths(std::vector<std::string>& to, std::vector<std::string> paths) {
    to.insert(to.end(), std::make_move_iterator(paths.begin()),
              std::make_move_iterator(paths.end()));
}

// The row's path becomes the first of all its paths, sorted.
void sortPaths(MatchRow& row) {
    if (row.otherPaths.empty())
        return;
    std::vector<std::string>& paths = row.otherPaths;
    // Joining, sorting and dropping duplicates keeps a path met twice (as a copy and as a
    // same-face file) once. For example, path b with others {a, b} becomes path a with others {b}.
    paths.push_back(std::move(row.path));
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    row.path = std::move(paths.front());
    paths.erase(paths.begin());
}

} // namespace

std::vector<MatchRow>
oneRowPerFace(std::vector<MatchRow> rows, const SameFileCandidates& copies,
              const std::unordered_map<std::string, std::vector<std::string>>& sameFaces) {
    std::vector<MatchRow> merged;
    merged.reserve(rows.size());
    std::map<FaceIdentity, std::size_t> byFace;
    for (MatchRow& row : rows) {
        appendPaths(row.otherPaths, copies.copiesOf(row.path));
        if (const auto same = sameFaces.find(row.path); same != sameFaces.end())
            appendPaths(row.otherPaths, same->second);
        if (row.face.known()) {
            // The index is recorded only for the first row of an identity; later rows give up
            // their scores and place.
            const auto [first, added] = byFace.try_emplace(row.face, merged.size());
            if (!added) {
                std::vector<std::string>& paths = merged[first->second].otherPaths;
                paths.push_back(std::move(row.path));
                appendPaths(paths, std::move(row.otherPaths));
                continue;
            }
        }
        merged.push_back(std::move(row));
    }
    for (MatchRow& row : merged)
        sortPaths(row);
    return merged;
}

} // namespace glyphscope
