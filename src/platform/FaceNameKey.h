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
    // The bytes of the first kFaceNameLength characters: up to the start of the one after.
    std::size_t length = 0;
    for (std::size_t characters = 0; length < name.size(); ++length) {
        const bool startsCharacter = (static_cast<unsigned char>(name[length]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > kFaceNameLength)
            break;
    }
    std::string key(name.substr(0, length));
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return key;
}

} // namespace glyphscope
