#pragma once

// Only for the decoder sources: opening a picture file the way every decoder must.

#include <cstdio>
#include <memory>
#include <string>

namespace glyphscope {

struct PictureFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using PictureFile = std::unique_ptr<std::FILE, PictureFileCloser>;

// Opens the picture at path for reading, only when it is a regular file: a FIFO would block
// the decoder until a writer comes, and a device may never end. Throws imageDecodeError with
// the system's reason, or "not a regular file".
PictureFile openPictureFile(const std::string& path);

} // namespace glyphscope
