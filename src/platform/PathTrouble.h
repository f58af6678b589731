#pragma once

// Why a path someone gave cannot be opened as the file or folder they meant, so that every
// message about it can say so instead of guessing: a missing file, a folder given as a file, a
// FIFO or device, a link loop and a refused permission all look alike to a plain "exists?".

#include <filesystem>

namespace glyphscope {

enum class PathUse {
    File,   // a regular file to read
    Folder, // a folder to list
};

enum class PathTrouble {
    None,       // it can be opened as asked
    Missing,    // nothing there (or a part of the path is not a folder)
    IsFolder,   // a folder where a file was wanted
    NotFolder,  // a file where a folder was wanted
    NotRegular, // a FIFO, device or socket where a file was wanted
    LinkLoop,   // symbolic links that point round in a circle
    Unreadable, // there, but the system refuses to open it (error says why)
};

struct PathCheck {
    PathTrouble trouble = PathTrouble::None;
    int error = 0; // the errno of an Unreadable path
};

// Looks at path (symlinks followed) and tries to open it for reading as use says, without
// waiting on a FIFO and without reading anything.
PathCheck checkPath(const std::filesystem::path& path, PathUse use);

} // namespace glyphscope
