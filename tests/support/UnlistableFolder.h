#pragma once

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphscope::testing {

// Makes folders below parent, one in the other, until their path is longer than any path the
// system opens: the deepest are there, but a walk that joins names into paths cannot list them.
// Unlike a locked folder, this holds also for a test that runs as root. Returns the name of
// every level (so that a test can tell the folders' paths), empty when they could not be made.
inline std::string makeUnlistableFolders(const std::filesystem::path& parent) {
    const std::string name(200, 'd');
    int folder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY);
    for (int depth = 0; folder >= 0 && depth < 25; ++depth) {
        const int child = ::mkdirat(folder, name.c_str(), 0755) == 0
                              ? ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY)
                              : -1;
        ::close(folder);
        folder = child;
    }
    if (folder < 0)
        return {};
    ::close(folder);
    return name;
}

} // namespace glyphscope::testing
