#pragma once

#include <string>
#include <string_view>

namespace glyphscope {

// The form of a face name under which lookups compare it: ASCII letters folded to lower case,
// every other byte of the UTF-8 text kept, so "dejavu SANS" finds "DejaVu Sans".
inline std::string faceNameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return key;
}

} // namespace glyphscope
