#pragma once

// One record of CBase.DAT: six length-prefixed 8-bit strings in a fixed 293-byte layout.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glyphscope {

// The six text values a record is written from and read into (the working record's values).
struct CompRecValues {
    std::string fontName; // face name of the font file
    std::string family;   // "Dontcare", "Roman", "Swiss", "Modern", "Script", "Decorative"
    std::string style;    // "Regular", "Bold", "Italic", "Bold Italic"
    std::string filePath; // full path of the font file
    std::string fontType; // type code as decimal text
    std::string weight;   // "0", "50" or "100".."900"

    bool operator==(const CompRecValues&) const = default;
};

// Where one field lives in the record: a length byte at offset, then capacity text bytes.
struct CompRecField {
    std::size_t offset;
    std::size_t capacity;
};

// The record buffer. Each field is cut to its capacity at a UTF-8 character boundary when
// written; the bytes after a field's length are written as zeros so that a record never
// carries left-overs of an earlier one.
class TCompRec {
public:
    static constexpr std::size_t kSize = 293;
    static constexpr CompRecField kFontName{0, 40};
    static constexpr CompRecField kFamily{41, 20};
    static constexpr CompRecField kStyle{62, 20};
    static constexpr CompRecField kFilePath{83, 200};
    static constexpr CompRecField kFontType{284, 2};
    static constexpr CompRecField kWeight{287, 5};

    using Bytes = std::array<std::uint8_t, kSize>;

    TCompRec() { bytes_.fill(0); }
    explicit TCompRec(const Bytes& bytes) : bytes_(bytes) {}

    // Stores the six values in the buffer, each cut to its field's capacity.
    void SetCompRecVals(const CompRecValues& values);
    // The six values the buffer holds. A length byte larger than its field's capacity (a
    // damaged file) is read as the capacity, so a field never reaches into the next one.
    CompRecValues values() const;

    const Bytes& bytes() const { return bytes_; }
    Bytes& bytes() { return bytes_; }

private:
    void setField(CompRecField field, std::string_view text);
    std::string field(CompRecField field) const;

    Bytes bytes_;
};

// Whether a font file's path fits the record whole. A cut path names no file: its font would
// never be found, and an add would take the file again every time.
inline bool fitsFilePathField(std::string_view path) {
    return path.size() <= TCompRec::kFilePath.capacity;
}

// The longest prefix of text of at most maxBytes bytes that does not split a UTF-8 character.
std::string_view cutUtf8(std::string_view text, std::size_t maxBytes);

} // namespace glyphscope
