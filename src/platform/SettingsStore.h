#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphscope {

// The program's INI settings file, held as its lines so that a save writes back, byte for
// byte, everything it did not change: other sections, unknown keys, comments, blank lines and
// the file's line ends. One section per window, keys "<component>_<property>".
//
// Value forms: integers in decimal; booleans written "TRUE" / "FALSE" and read from "TRUE",
// "YES", "Y" / "FALSE", "NO", "N" (any case); strings as they are. Section and key names are
// matched without regard to case; the first of duplicate sections or keys is the one used.
class SettingsStore {
public:
    explicit SettingsStore(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }

    // Reads the file. A missing file gives an empty store; a file that exists but cannot be
    // read, is not a regular file or is over kMaxSettingsFileBytes throws Error(Io) with the
    // reason, so that a later save cannot silently replace content it never saw.
    void load();
    // Far more than the program's settings take: a larger file is not its settings.
    static constexpr std::uint64_t kMaxSettingsFileBytes = 1 << 20;
    // Writes the whole store to a temporary file in the same folder and renames it over the
    // file, so a failed write leaves the old file as it was. Creates missing parent folders.
    // Throws Error(Io) with the system's text.
    void save() const;

    // The bytes save() writes.
    std::string text() const;

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Sets a value, adding the key at the end of its section or the section at the end of the
    // file. Throws Error(InvalidArgument) for a line break in any part, which the file format
    // cannot hold.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    bool readBool(std::string_view section, std::string_view key, bool fallback) const;
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    std::string readString(std::string_view section, std::string_view key,
                           const std::string& fallback) const;
    void writeBool(std::string_view section, std::string_view key, bool value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeString(std::string_view section, std::string_view key, std::string_view value);

    // The value forms on their own.
    static std::optional<bool> parseBool(std::string_view text);
    static std::optional<int> parseInteger(std::string_view text);
    static const char* formatBool(bool value) { return value ? "TRUE" : "FALSE"; }

private:
    struct Line {
        std::string text;    // as in the file, without its line end
        std::string lineEnd; // "\r\n", "\n", or empty for a last line without one
        std::string name;    // header line: the section name; key line: the key name
        bool isHeader = false;
        bool isKey = false;
    };

    void parse(std::string_view content);
    // Index of the header line of section, or -1; lines before the first header have no section.
    int findSection(std::string_view section) const;
    // Index of the key's line within the section starting at header (exclusive), or -1.
    int findKey(int header, std::string_view key) const;

    std::filesystem::path file_;
    std::vector<Line> lines_;
    std::string lineEnd_ = "\r\n"; // for added lines: the file's own, CR LF in a new file
};

} // namespace glyphscope
