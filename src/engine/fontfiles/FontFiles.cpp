/*
 * Classifies font files by extension, finds the outline file paired with a Type 1 metrics file,
 * and derives face names from registry descriptions. Paths use "/" as the separator, and
 * extensions are compared in ASCII upper case. fontResourceSpec joins a ".PFM" path and its ".PFB"
 * companion with "|". GetFirstFaceName, cutToFaceNameLength and cutRasterFaceName trim
 * descriptions into face names. LoadedFont adds a spec to the registry for its lifetime, and
 * charsetName and IsSymbolFont describe a face's charsets.
 */
#include "engine/fontfiles/FontFiles.h"

#include "platform/FaceNameKey.h"
#include "platform/FontRegistry.h"
#include "platform/Utf8Text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

namespace glyphscope {

namespace {

namespace fs = std::filesystem;

// Counting is by characters, not bytes, so a multi-byte UTF-8 character is dropped whole. Asking
// to drop more characters than there are gives an empty string.
std::string withoutLastCharacters(const std::string& text, std::size_t count) {
    const std::size_t characters = characterCount(text);
    return firstCharacters(text, characters > count ? characters - count : 0);
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Strings of different lengths are never equal. Only ASCII letters fold, so the bytes of any other
// character must match exactly.
bool equalIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiUpper(x) == asciiUpper(y); });
}

// The folder part of a path with its trailing "/", empty when the path names no folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The folder above folder (both with a trailing "/"); the root is its own parent.
std::string parentFolderOf(const std::string& folder) {
    // Example: "/fonts/PFM/" gives "/fonts/". An empty folder, meaning a bare file name, gives
    // "../".
    if (folder.empty())
        return "../";
    if (folder == "/")
        return folder;
    return folderOf(folder.substr(0, folder.size() - 1));
}

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The name of a regular file in folder that equals name without regard to case; the exact
// spelling wins, then the first in byte order, so that the choice does not depend on the
// listing order.
std::optional<std::string> findFileIgnoringCase(const std::string& folder,
                                                const std::string& name) {
    // An empty folder means the current directory.
    const fs::path directory = folder.empty() ? fs::path(".") : fs::path(folder);
    if (isRegularFile(directory / name))
        return name;
    std::optional<std::string> found;
    std::error_code error;
    // A listing error ends the scan silently and keeps whatever was found so far, which may be
    // nothing.
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (equalIgnoringCase(entry, name) && isRegularFile(it->path()) &&
            (!found || entry < *found))
            found = std::move(entry);
    }
    return found;
}

bool isTrueTypeOrOpenType(const std::string& extension) {
    return extension == ".TTF" || extension == ".OTF";
}

} // namespace

std::string upperExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder name, so "/a.b/font" has no extension. The
    // dot is kept in the result, as in ".TTF".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(), asciiUpper);
    return extension;
}

FontFileKind fontFileKind(const std::string& path) {
    const std::string extension = upperExtension(path);
    if (extension == ".TTF")
        return FontFileKind::TrueType;
    if (extension == ".OTF")
        return FontFileKind::OpenType;
    if (extension == ".TTC")
        return FontFileKind::Collection;
    if (extension == ".PFM")
        return FontFileKind::Type1Metrics;
    if (extension == ".FON")
        return FontFileKind::Raster;
    return FontFileKind::NotAFont;
}

bool isMatchingCandidate(const std::string& path) {
    const FontFileKind kind = fontFileKind(path);
    // Raster files are left out of matching, though they can still be database candidates.
    return kind != FontFileKind::NotAFont && kind != FontFileKind::Raster;
}

std::string findPFBfilename(const std::string& path) {
    const std::string folder = folderOf(path);
    // "arial.pfm" -> "arial.PFB": the base keeps its dot.
    const std::string companion = withoutLastCharacters(path.substr(folder.size()), 3) + "PFB";
    if (const std::optional<std::string> found = findFileIgnoringCase(folder, companion))
        return folder + *found;
    // Metrics often sit in a "PFM" subfolder below their outlines.
    return parentFolderOf(folder) + companion;
}

std::string findPFBpair(const std::string& path) {
    return "|" + findPFBfilename(path);
}

std::string fontResourceSpec(const std::string& path) {
    return fontFileKind(path) == FontFileKind::Type1Metrics ? path + findPFBpair(path) : path;
}

std::string GetFontResourceDescription(const FontRegistry& registry, const std::string& spec) {
    return registry.resourceDescription(spec);
}

std::string GetFirstFaceName(const std::string& description) {
    // Example: "Cambria & Cambria Math" is cut to "Cambria " and then to "Cambria". A description
    // with no "&" is returned whole.
    const std::size_t ampersand = description.find('&');
    if (ampersand == std::string::npos)
        return description;
    // Drops the blank of " & " along with the separator.
    return withoutLastCharacters(description.substr(0, ampersand), 1);
}

std::string cutRasterFaceName(const std::string& description) {
    // Descriptions of two characters or fewer are kept as they are.
    if (characterCount(description) <= 2)
        return description;
    std::size_t position = 0; // 1-based character position
    for (std::size_t i = 0; i < description.size(); ++i) {
        // Continuation bytes do not start a character, so position counts characters while i walks
        // bytes.
        if (isUtf8ContinuationByte(description[i]))
            continue;
        ++position;
        const char c = description[i];
        // Example: in "MS Sans Serif 8,10,12" the first digit is character 15, so the first 13
        // characters "MS Sans Serif" remain. A digit or "(" as character 1 or 2 gives an empty
        // name.
        if ((c >= '0' && c <= '9') || c == '(')
            // The character before the sizes (normally a blank) goes too.
            return position <= 2 ? std::string() : firstCharacters(description, position - 2);
    }
    return description;
}

std::string GetFontNameFromFOT(const FontRegistry& registry, const std::string& path) {
    return registry.familyNameOfFile(path);
}

std::string GetFontNameFromFile(const FontRegistry& registry, const std::string& path,
                                std::string& canvasFaceName) {
    const std::string extension = upperExtension(path);
    // The pair is built only for ".PFM", so the disk lookup for the companion runs only for
    // metrics files.
    const std::string pair = extension == ".PFM" ? findPFBpair(path) : std::string();

    std::string name;
    if (extension == ".TTC") {
        name = GetFirstFaceName(GetFontResourceDescription(registry, path));
    } else if (isTrueTypeOrOpenType(extension)) {
        name = cutToFaceNameLength(GetFontResourceDescription(registry, path));
        // A TrueType or OpenType description that cuts to empty falls back to the file's family
        // name.
        if (name.empty())
            name = GetFontNameFromFOT(registry, path);
    } else {
        // A ".PFM" keeps the description of its pair whole.
        name = GetFontResourceDescription(registry, path + pair);
        if (extension == ".FON")
            name = cutRasterFaceName(name);
    }

    // An empty name leaves the canvas font as it was.
    if (!name.empty())
        canvasFaceName = name;
    // The caller's current name is returned, whether it is new or kept.
    return canvasFaceName;
}

std::string charsetName(int charset) {
    static constexpr std::array<std::pair<int, const char*>, 19> kCharsets{{
        {0, "ANSI_CHARSET"},          {1, "DEFAULT_CHARSET"},      {2, "SYMBOL_CHARSET"},
        {128, "SHIFTJIS_CHARSET"},    {129, "HANGEUL_CHARSET"},    {134, "GB2312_CHARSET"},
        {136, "CHINESEBIG5_CHARSET"}, {255, "OEM_CHARSET"},        {130, "JOHAB_CHARSET"},
        {177, "HEBREW_CHARSET"},      {178, "ARABIC_CHARSET"},     {161, "GREEK_CHARSET"},
        {162, "TURKISH_CHARSET"},     {163, "VIETNAMESE_CHARSET"}, {222, "THAI_CHARSET"},
        {238, "EASTEUROPE_CHARSET"},  {204, "RUSSIAN_CHARSET"},    {77, "MAC_CHARSET"},
        {186, "BALTIC_CHARSET"},
    }};
    // This is a linear search of 19 entries. An unlisted value such as 3 gives "Unknown charset
    // 3", and the 32-byte buffer holds that text for any int.
    for (const auto& [value, name] : kCharsets)
        if (value == charset)
            return name;
    char text[32];
    std::snprintf(text, sizeof text, "Unknown charset %d", charset);
    return text;
}

bool IsSymbolFont(const FontRegistry& registry, const std::string& fontname,
                  std::vector<std::string>& list) {
    // Each name is appended at most once, and list keeps whatever it held before the call, so the
    // result also reflects entries that were already there.
    for (const FaceFacts& face : registry.drawnFaces(cutToFaceNameLength(fontname)))
        for (const int charset : face.charsets)
            if (std::string name = charsetName(charset);
                std::find(list.begin(), list.end(), name) == list.end())
                list.push_back(std::move(name));
    return std::find(list.begin(), list.end(), "SYMBOL_CHARSET") != list.end();
}

LoadedFont::LoadedFont(FontRegistry& registry, std::string spec)
    : registry_(registry), spec_(std::move(spec)), faces_(registry_.add(spec_)) {}

LoadedFont::~LoadedFont() {
    // A spec that added no faces is not removed.
    if (faces_ > 0)
        registry_.remove(spec_);
}

} // namespace glyphscope
