#pragma once

// Only for the decoder sources: the error a picture that cannot be read raises, in one wording.

#include "platform/Error.h"

#include <string>

namespace glyphscope {

inline Error imageDecodeError(const std::string& path, const std::string& reason) {
    return Error(ErrorKind::Decode, "Cannot read the image \"" + path + "\": " + reason);
}

} // namespace glyphscope
