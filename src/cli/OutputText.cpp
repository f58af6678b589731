/*
 * Escapes outside text for the JSON and TSV output. jsonString walks the bytes one UTF-8 character
 * at a time: it copies valid characters whole, escapes JSON's special bytes, and turns each byte
 * that starts no valid character into a lone-surrogate escape. tsvCell works byte by byte and
 * touches only four bytes.
 */
#include "cli/OutputText.h"

#include "platform/Utf8Text.h"

#include <cstdio>

namespace glyphscope::cli {
namespace {

std::string hexEscape(unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", value);
    return escape;
}

} // namespace

std::string jsonString(const std::string& text) {
    std::string json = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        // A length of 0 is taken to mean the byte at `at` begins no valid UTF-8 character.
        const std::size_t length = utf8CharacterLength(text, at);
        if (length == 0) {
            json += hexEscape(0xDC00u + c);
            ++at;
            continue;
        }
        if (c == '"' || c == '\\')
            json += {'\\', char(c)};
        else if (c == '\n')
            json += "\\n";
        else if (c == '\r')
            json += "\\r";
        else if (c == '\t')
            json += "\\t";
        else if (c < 0x20)
            json += hexEscape(c);
        else
            json.append(text, at, length);
        at += length;
    }
    return json + "\"";
}

std::string tsvCell(const std::string& text) {
    std::string cell;
    cell.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\':
            cell += "\\\\";
            break;
        case '\t':
            cell += "\\t";
            break;
        case '\r':
            cell += "\\r";
            break;
        case '\n':
            cell += "\\n";
            break;
        default:
            cell += c;
        }
    }
    return cell;
}

} // namespace glyphscope::cli
