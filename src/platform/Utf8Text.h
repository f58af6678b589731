#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace glyphscope {

// Characters of a UTF-8 text are its code points: a count never splits a byte sequence, and a
// cut never leaves half of one behind (names are cut to a capacity in characters).

inline bool isUtf8ContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The number of characters of text.
inline std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return !isUtf8ContinuationByte(byte); }));
}

// The byte length of the first count characters of text (all of it when it has fewer).
inline std::size_t bytesOfFirstCharacters(std::string_view text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isUtf8ContinuationByte(text[i]))
            continue;
        if (characters == count)
            return i;
        ++characters;
    }
    return text.size();
}

// The first count characters of text.
inline std::string firstCharacters(std::string_view text, std::size_t count) {
    return std::string(text.substr(0, bytesOfFirstCharacters(text, count)));
}

} // namespace glyphscope
