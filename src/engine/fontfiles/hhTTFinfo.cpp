#include "engine/fontfiles/hhTTFinfo.h"

#include "platform/Error.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

namespace glyphscope {

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kNoRecord = 65535;
constexpr std::uint16_t kReadPastEnd = 100;
constexpr std::size_t kMaxStringBytes = 1020;
constexpr std::uint16_t kWindowsPlatform = 3;
constexpr std::uint16_t kFrenchCanada = 3084;

// A file read only at explicit offsets into caller buffers of the requested size: a short read
// is reported, never papered over, so a truncated or corrupt file cannot lead to reading past a
// buffer. Reads end at the size the file had when opened; anything but a regular file counts
// as empty, so that a device that never ends cannot keep the table walk going.
class CheckedFile {
public:
    explicit CheckedFile(const std::string& path) {
        // Opening a FIFO for reading would wait for a writer: anything but a regular file is
        // never opened, and reads as empty.
        std::error_code error;
        if (!fs::is_regular_file(path, error)) {
            openError_ = error.value(); // a missing file is still ENOENT
            return;
        }
        file_ = std::fopen(path.c_str(), "rb");
        openError_ = file_ ? 0 : (errno ? errno : EIO);
        if (file_)
            size_ = fs::file_size(path, error);
        if (error)
            size_ = 0;
    }
    ~CheckedFile() {
        if (file_)
            std::fclose(file_);
    }
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    int openError() const { return openError_; }
    std::uintmax_t size() const { return size_; }

    // Reads exactly size bytes at offset: 0 on success, 100 when the file ends first, else the
    // system's error code.
    int readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t size) {
        if (offset > size_ || size > size_ - offset)
            return kReadPastEnd;
        errno = 0;
        if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0)
            return errno ? errno : EIO;
        if (std::fread(buffer, 1, size, file_) == size)
            return 0;
        if (std::ferror(file_)) {
            const int error = errno ? errno : EIO;
            std::clearerr(file_);
            return error;
        }
        std::clearerr(file_);
        return kReadPastEnd;
    }

private:
    std::FILE* file_ = nullptr;
    int openError_ = 0;
    std::uintmax_t size_ = 0;
};

std::uint16_t bigEndian16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

std::uint32_t bigEndian32(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// Appends the character whose value is the byte, in UTF-8: the low byte of a UTF-16 code unit
// below U+0100 is that very character.
void appendByteAsCharacter(std::string& text, std::uint8_t byte) {
    if (byte < 0x80) {
        text += static_cast<char>(byte);
    } else {
        text += static_cast<char>(0xC0 | byte >> 6);
        text += static_cast<char>(0x80 | (byte & 0x3F));
    }
}

// Bytes at odd positions (the low bytes of big-endian UTF-16) are always kept; those at even
// positions only when printable ASCII, which drops the zero high bytes of Latin text.
std::string keptBytesText(const std::uint8_t* bytes, std::size_t size) {
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        const bool odd = i % 2 == 1;
        if (odd || (bytes[i] >= 32 && bytes[i] <= 126))
            appendByteAsCharacter(text, bytes[i]);
    }
    return text;
}

// English of any region, or French (Canada).
bool isAcceptedLanguage(std::uint16_t languageID) {
    return (languageID & 0xFF) == 9 || languageID == kFrenchCanada;
}

std::string* nameField(tTTFList& record, std::uint16_t nameID) {
    switch (nameID) {
    case 0:
        return &record.Copyright;
    case 1:
        return &record.Family;
    case 2:
        return &record.SubFamily;
    case 3:
        return &record.Identifier;
    case 4:
        return &record.FontName;
    case 5:
        return &record.Version;
    case 6:
        return &record.PSname;
    case 7:
        return &record.Trademark;
    case 8:
        return &record.Company;
    case 9:
        return &record.Designer;
    case 10:
        return &record.Description;
    case 11:
        return &record.VendorURL;
    case 12:
        return &record.DesignerURL;
    case 13:
        return &record.LicenseDesc;
    case 14:
        return &record.LicenseURL;
    default:
        return nullptr;
    }
}

void initialiseRecord(tTTFList& record, const std::string& fname, std::uintmax_t size) {
    for (std::uint16_t nameID = 0; nameID <= 14; ++nameID)
        nameField(record, nameID)->clear();
    record.PlatformID = record.EncodingID = record.LanguageID = 0;
    record.FilePath = fname;
    const std::size_t slash = fname.rfind('/');
    record.FileCalled = slash == std::string::npos ? fname : fname.substr(slash + 1);
    record.FileSize = static_cast<std::int32_t>(
        std::min<std::uintmax_t>(size, std::numeric_limits<std::int32_t>::max()));
    record.FileAttribs = static_cast<std::uint16_t>(fileAttributes(fs::path(fname)).value_or(0));
    record.FontNameSize = record.FontFamilysize = 0;
}

// Walks the table directory from the end of the offset table until the "name" entry; the
// table count is not trusted. Returns 0 and the table offset, or the error of the read that
// failed.
int findNameTable(CheckedFile& file, std::uint32_t& tableOffset) {
    std::array<std::uint8_t, 16> entry{};
    for (std::uint64_t position = 12;; position += entry.size()) {
        if (const int error = file.readAt(position, entry.data(), entry.size()))
            return error;
        if (std::equal(entry.begin(), entry.begin() + 4, "name")) {
            tableOffset = bigEndian32(entry.data() + 8);
            return 0;
        }
    }
}

} // namespace

void ThhTTFinfo::GetTTFinfo(const std::string& fname, TTFListPtr TTFPtr, std::uint16_t& ErrorNum) {
    ErrorNum = kNoRecord;
    if (!TTFPtr)
        return;
    tTTFList& record = *TTFPtr;
    record.Track = 1;
    CheckedFile file(fname);
    ErrorNum = static_cast<std::uint16_t>(file.openError());
    if (ErrorNum != 0)
        return;

    record.Track = 2;
    initialiseRecord(record, fname, file.size());

    std::uint32_t tableOffset = 0;
    if (const int error = findNameTable(file, tableOffset)) {
        ErrorNum = static_cast<std::uint16_t>(error);
        return;
    }

    std::array<std::uint8_t, 6> header{};
    if (const int error = file.readAt(tableOffset, header.data(), header.size())) {
        ErrorNum = static_cast<std::uint16_t>(error);
        return;
    }
    record.Track = 3;
    const std::uint16_t count = bigEndian16(header.data() + 2);
    const std::uint64_t storageStart = std::uint64_t{tableOffset} + bigEndian16(header.data() + 4);
    const std::uint64_t firstRecord = std::uint64_t{tableOffset} + header.size();

    std::array<std::uint8_t, 12> nameRecord{};
    std::array<std::uint8_t, kMaxStringBytes> stringBytes{};
    for (std::uint32_t k = 1; k <= count; ++k) {
        const std::uint64_t position = firstRecord + std::uint64_t{k - 1} * nameRecord.size();
        if (const int error = file.readAt(position, nameRecord.data(), nameRecord.size())) {
            ErrorNum = static_cast<std::uint16_t>(error);
            break;
        }
        const std::uint16_t platformID = bigEndian16(nameRecord.data());
        const std::uint16_t encodingID = bigEndian16(nameRecord.data() + 2);
        const std::uint16_t languageID = bigEndian16(nameRecord.data() + 4);
        const std::uint16_t nameID = bigEndian16(nameRecord.data() + 6);
        const std::uint16_t length = bigEndian16(nameRecord.data() + 8);
        const std::uint16_t offset = bigEndian16(nameRecord.data() + 10);
        if (platformID != kWindowsPlatform || encodingID > 1 || !isAcceptedLanguage(languageID))
            continue;

        record.Track = static_cast<std::int32_t>(platformID * 100 + k);
        const std::size_t size = std::min<std::size_t>(length, kMaxStringBytes);
        if (const int error = file.readAt(storageStart + offset, stringBytes.data(), size))
            throw Error(ErrorKind::Io,
                        error == kReadPastEnd ? "Read beyond end of file" : std::strerror(error));
        const std::string text = keptBytesText(stringBytes.data(), size);

        if (std::string* field = nameField(record, nameID); field && field->empty())
            *field = text;
        if (nameID == 1)
            record.FontFamilysize = static_cast<std::uint16_t>(size / 2);
        if (nameID == 4) {
            record.PlatformID = platformID;
            record.EncodingID = encodingID;
            record.LanguageID = languageID;
            record.FontNameSize = static_cast<std::uint16_t>(size / 2);
        }
    }
}

} // namespace glyphscope
