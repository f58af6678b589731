#pragma once

#include "platform/Utf8Text.h"

#include <string>
#include <string_view>

namespace glyphscope {

// Face names are at most 31 characters long where fonts are asked for by name (longer full
// names are cut to that length before they are used), so names are compared on their first 31
// characters only: "DejaVu Sans Condensed Bold Obli" finds "DejaVu Sans Condensed Bold
// Oblique".
inline constexpr std::size_t kFaceNameLength = 31;

// The first kFaceNameLength characters of a face name: what a logical font holds of a longer
// description.
inline std::string cutToFaceNameLength(std::string_view name) {
    return firstCharacters(name, kFaceNameLength);
}

// The form of a face name under which lookups compare it: cut to kFaceNameLength characters
// and ASCII letters folded to lower case, every other byte of the UTF-8 text kept, so
// "dejavu SANS" finds "DejaVu Sans".
inline std::string faceNameKey(std::string_view name) {
    std::string key = cutToFaceNameLength(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return key;
}

} // namespace glyphscope
