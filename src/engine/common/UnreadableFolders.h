#pragma once

// The folders a walk over font files could not read, kept so that a message can name them: a
// count alone ("1 folders could not be read") leaves the user to guess which.

#include <cstddef>
#include <string>
#include <vector>

namespace glyphscope {

struct UnreadableFolders {
    // How many are named; the rest are only counted.
    static constexpr std::size_t kNamed = 10;

    int count = 0;
    std::vector<std::string> names; // the first kNamed, without the walk's trailing "/"

    void note(std::string folder);
    bool any() const { return count > 0; }
    // "1 folder could not be read: /a", "12 folders could not be read: /a, /b, ... and 2 more".
    std::string text() const;
};

} // namespace glyphscope
