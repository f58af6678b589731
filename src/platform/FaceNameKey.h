#pragma once

#include <string>
#include <string_view>

namespace glyphscope {

// Face names are at most 31 characters long where fonts are asked for by name (longer full
// names are cut to that length before they are used), so names are compared on their first 31
// characters only: "DejaVu Sans Condensed Bold Obli" finds "DejaVu Sans Condensed Bold
// Oblique".
inline constexpr std::size_t kFaceNameLength = 31;

// The form of a face name under which lookups compare it: cut to kFaceNameLength characters
// and ASCII letters folded to lower case, every other byte of the UTF-8 text kept, so
// "dejavu SANS" finds "DejaVu Sans".
inline std::string faceNameKey(std::string_view name) {
    std::string key;
    std::size_t characters = 0;
    for (const char c : name) {
        const bool startsCharacter = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > kFaceNameLength)
            break;
        key += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return key;
}

} // namespace glyphscope
