#pragma once

// The folders a walk could not read (locked, vanished, a path too long): how many, and the
// first few by name, so that a message can name them without growing with a disk full of them.

#include <cstddef>
#include <string>
#include <vector>

namespace glyphscope {

inline constexpr std::size_t kNamedUnreadableFolders = 10;

struct UnreadableFolders {
    int count = 0;
    std::vector<std::string> names; // the first kNamedUnreadableFolders, in the order met

    // Counts folder, and names it while there is room; a walk's own trailing slash is dropped.
    void note(std::string folder);
};

// "1 folder could not be read: /a", "2 folders could not be read: /a, /b", and how many more
// were not named.
std::string unreadableFoldersText(int count, const std::vector<std::string>& names);
inline std::string unreadableFoldersText(const UnreadableFolders& folders) {
    return unreadableFoldersText(folders.count, folders.names);
}

} // namespace glyphscope
