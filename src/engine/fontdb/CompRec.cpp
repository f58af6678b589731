/*
 * Packs the six text values into a record's fixed byte layout and reads them back. Each field is a
 * length byte followed by up to its capacity in text bytes, and writes cut the text so that it
 * never ends in a split UTF-8 character.
 */
#include "engine/fontdb/CompRec.h"

#include "platform/Utf8Text.h"

#include <algorithm>
#include <cstring>

namespace glyphscope {

std::string_view cutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    // Example: with maxBytes 40 and a two-byte character at bytes 39 and 40, text[40] is its
    // continuation byte, so end drops to 39 and 39 bytes are kept. text[maxBytes] is in range
    // because the check above found more bytes than that.
    std::size_t end = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the character that the cut
    // would split; that character goes as a whole.
    while (end > 0 && isUtf8ContinuationByte(text[end]))
        --end;
    return text.substr(0, end);
}

void TCompRec::setField(CompRecField field, std::string_view text) {
    const std::string_view stored = cutUtf8(text, field.capacity);
    std::uint8_t* start = bytes_.data() + field.offset;
    // Clears the length byte and the whole capacity, so a shorter value leaves no bytes of the
    // earlier one; every capacity is at most 200, so the length fits its single byte.
    std::memset(start, 0, field.capacity + 1);
    start[0] = static_cast<std::uint8_t>(stored.size());
    std::memcpy(start + 1, stored.data(), stored.size());
}

std::string TCompRec::field(CompRecField field) const {
    const std::uint8_t* start = bytes_.data() + field.offset;
    const std::size_t length = std::min<std::size_t>(start[0], field.capacity);
    return std::string(reinterpret_cast<const char*>(start + 1), length);
}

void TCompRec::SetCompRecVals(const CompRecValues& values) {
    setField(kFontName, values.fontName);
    setField(kFamily, values.family);
    setField(kStyle, values.style);
    setField(kFilePath, values.filePath);
    setField(kFontType, values.fontType);
    setField(kWeight, values.weight);
}

CompRecValues TCompRec::values() const {
    return {field(kFontName), field(kFamily),   field(kStyle),
            field(kFilePath), field(kFontType), field(kWeight)};
}

} // namespace glyphscope
