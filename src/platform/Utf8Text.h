#pragma once

#include <algorithm>
#include <optional>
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

// The byte length of the valid UTF-8 character at text[at], 0 when the bytes there are none:
// overlong forms, surrogates, code points past U+10FFFF and cut sequences are not valid.
inline std::size_t utf8CharacterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF; // the range the second byte may take
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!isUtf8ContinuationByte(text[at + i]))
            return 0;
    return length;
}

// The code points of text; nothing when it is not valid UTF-8.
inline std::optional<std::u32string> codePoints(std::string_view text) {
    std::u32string codes;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8CharacterLength(text, at);
        if (length == 0)
            return std::nullopt;
        char32_t code =
            static_cast<unsigned char>(text[at]) & (length == 1 ? 0x7F : 0x7F >> length);
        for (std::size_t i = 1; i < length; ++i)
            code = code << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        codes.push_back(code);
        at += length;
    }
    return codes;
}

// The first count characters of text.
inline std::string firstCharacters(std::string_view text, std::size_t count) {
    return std::string(text.substr(0, bytesOfFirstCharacters(text, count)));
}

// Appends the code point c to out in UTF-8.
inline void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The code points in UTF-8.
inline std::string utf8Text(std::u32string_view codes) {
    std::string text;
    for (const char32_t code : codes)
        appendUtf8(text, code);
    return text;
}

} // namespace glyphscope
