/*
 * Keeps an INI settings file as a list of parsed lines, so that an edit changes only the lines it
 * touches. load reads the file with a size cap, and parse splits it into Line records, marking
 * header and key lines and noting the first line end seen. value and setValue find entries through
 * findSection and then findKey, which stops at the next header. setValue rewrites a line in place
 * or adds lines with the file's own line end, and text() joins every line with its end for save.
 * load clears the store, so edits made before it are lost.
 */
#include "platform/SettingsStore.h"

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/SafeFileWrite.h"

#include <charconv>
#include <cstring>

namespace glyphscope {
namespace fs = std::filesystem;

namespace {

// A stray carriage return (a file cut off after one, or a CR-only line end) counts as blank.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // first was found, so a non-blank character exists and last is at or after it: "  a=1 \r"
    // gives "a=1".
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // ASCII-only folding: bytes outside A to Z, UTF-8 bytes included, must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

void checkNoLineBreak(std::string_view part) {
    // parse splits on LF and drops a CR before it, so either character would change the line
    // structure on the next load.
    if (part.find_first_of("\r\n") != std::string_view::npos)
        throw Error(ErrorKind::InvalidArgument,
                    "A settings value cannot hold a line break: " + std::string(part));
}

} // namespace

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {}

void SettingsStore::load() {
    lines_.clear();
    // A missing file leaves the store empty, and lines added later then end in CR LF.
    lineEnd_ = "\r\n";
    if (const std::optional<std::string> content = readSmallFile(file_, kMaxSettingsFileBytes))
        parse(*content);
}

void SettingsStore::parse(std::string_view content) {
    // Only the first line end found sets lineEnd_, so in a file mixing LF and CR LF, added lines
    // take whichever came first.
    bool lineEndSeen = false;
    while (!content.empty()) {
        Line line;
        const auto newline = content.find('\n');
        if (newline == std::string_view::npos) {
            line.text = content;
            content = {};
        } else {
            // For "a=1\r\nb" the LF is at 4 and content[3] is CR: the text is "a=1" and the end is
            // CR LF. A last line without LF keeps any CR in its text, with an empty end.
            const bool crlf = newline > 0 && content[newline - 1] == '\r';
            line.text = content.substr(0, crlf ? newline - 1 : newline);
            line.lineEnd = crlf ? "\r\n" : "\n";
            content.remove_prefix(newline + 1);
            if (!lineEndSeen)
                lineEnd_ = line.lineEnd;
            lineEndSeen = true;
        }
        const std::string_view body = trimmed(line.text);
        // The name lies between '[' and the first ']', trimmed, and anything after ']' stays only
        // in the text: "[ View ] ;x" names "View".
        if (body.size() >= 2 && body.front() == '[' && body.find(']') != std::string_view::npos) {
            line.isHeader = true;
            line.name = trimmed(body.substr(1, body.find(']') - 1));
        } else if (!body.empty() && body.front() != ';' && body.front() != '#') {
            const auto equals = body.find('=');
            if (equals != std::string_view::npos && equals > 0) {
                line.isKey = true;
                line.name = trimmed(body.substr(0, equals));
            }
        }
        lines_.push_back(std::move(line));
    }
}

std::string SettingsStore::text() const {
    std::string out;
    // Each line is rebuilt from its unchanged text and end, which is what makes untouched content
    // come back byte for byte.
    for (const Line& line : lines_)
        out += line.text + line.lineEnd;
    return out;
}

void SettingsStore::save() const {
    // The first save of a new user makes the settings folder.
    std::error_code ec;
    // The error_code overload does not throw, so any failure shows up in writeFileSafely.
    if (file_.has_parent_path())
        fs::create_directories(file_.parent_path(), ec); // a failure shows in the write
    writeFileSafely(file_, text());
}

int SettingsStore::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].isHeader && sameName(lines_[i].name, section))
            return int(i);
    return -1;
}

int SettingsStore::findKey(int header, std::string_view key) const {
    // The scan starts after the header and stops at the next one, so a key is never looked up in a
    // later section. With duplicate keys, the first match wins.
    for (std::size_t i = std::size_t(header) + 1; i < lines_.size() && !lines_[i].isHeader; ++i)
        if (lines_[i].isKey && sameName(lines_[i].name, key))
            return int(i);
    return -1;
}

std::optional<std::string> SettingsStore::value(std::string_view section,
                                                std::string_view key) const {
    const int header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const int index = findKey(header, key);
    if (index < 0)
        return std::nullopt;
    const std::string& text = lines_[std::size_t(index)].text;
    // The value is everything after the first '=', trimmed: "Zoom = a=b " gives "a=b".
    return std::string(trimmed(std::string_view(text).substr(text.find('=') + 1)));
}

void SettingsStore::setValue(std::string_view section, std::string_view key,
                             std::string_view value) {
    checkNoLineBreak(section);
    checkNoLineBreak(key);
    checkNoLineBreak(value);
    // The stored value is compared after trimming, so writing "x" over " x " leaves the line
    // untouched.
    if (this->value(section, key) == value)
        return; // keep the line exactly as it stands

    Line keyLine;
    keyLine.isKey = true;
    keyLine.name = key;
    keyLine.text = std::string(key) + "=" + std::string(value);
    keyLine.lineEnd = lineEnd_;

    int header = findSection(section);
    if (header >= 0) {
        if (const int index = findKey(header, key); index >= 0) {
            Line& line = lines_[std::size_t(index)];
            // Keeps the stored spelling of the key but drops the spacing and indentation: "  zoom
            // = 1" becomes "zoom=150", with its line end unchanged.
            line.text = line.name + "=" + std::string(value);
            return;
        }
    }
    // Without this, a last line that lacks a line end would run into the line appended after it.
    if (!lines_.empty() && lines_.back().lineEnd.empty())
        lines_.back().lineEnd = lineEnd_;
    if (header < 0) {
        // Adds a blank separator before a new section, unless the store is empty or already ends
        // in a blank line.
        if (!lines_.empty() && !trimmed(lines_.back().text).empty())
            lines_.push_back(Line{"", lineEnd_, "", false, false});
        lines_.push_back(
            Line{"[" + std::string(section) + "]", lineEnd_, std::string(section), true, false});
        lines_.push_back(std::move(keyLine));
        return;
    }
    // After the section's last key, so comments and blank lines before the next section stay.
    std::size_t insertAt = std::size_t(header) + 1;
    // insertAt ends just after the section's last key line, or just after the header when the
    // section has no keys.
    for (std::size_t i = insertAt; i < lines_.size() && !lines_[i].isHeader; ++i)
        if (lines_[i].isKey)
            insertAt = i + 1;
    lines_.insert(lines_.begin() + std::ptrdiff_t(insertAt), std::move(keyLine));
}

std::optional<bool> SettingsStore::parseBool(std::string_view text) {
    text = trimmed(text);
    // The match ignores case, so "yes", "Y" and "True" all count. An empty or other value gives
    // nullopt.
    for (const char* yes : {"TRUE", "YES", "Y"})
        if (sameName(text, yes))
            return true;
    for (const char* no : {"FALSE", "NO", "N"})
        if (sameName(text, no))
            return false;
    return std::nullopt;
}

std::optional<int> SettingsStore::parseInteger(std::string_view text) {
    text = trimmed(text);
    // from_chars does not accept '+', so it is removed first: "  +42 " gives 42.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // The whole text must be digits: "12px" fails, and so does an out-of-range number through its
    // errc, or an empty text.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return result;
}

bool SettingsStore::readBool(std::string_view section, std::string_view key, bool fallback) const {
    const auto text = value(section, key);
    // A value that cannot be parsed gets the fallback, just as a missing one does.
    return text ? parseBool(*text).value_or(fallback) : fallback;
}

int SettingsStore::readInteger(std::string_view section, std::string_view key, int fallback) const {
    const auto text = value(section, key);
    return text ? parseInteger(*text).value_or(fallback) : fallback;
}

std::string SettingsStore::readString(std::string_view section, std::string_view key,
                                      const std::string& fallback) const {
    return value(section, key).value_or(fallback);
}

void SettingsStore::writeBool(std::string_view section, std::string_view key, bool value) {
    setValue(section, key, formatBool(value));
}

void SettingsStore::writeInteger(std::string_view section, std::string_view key, int value) {
    // to_string writes plain decimal, which parseInteger reads back.
    setValue(section, key, std::to_string(value));
}

void SettingsStore::writeString(std::string_view section, std::string_view key,
                                std::string_view value) {
    setValue(section, key, value);
}

} // namespace glyphscope
