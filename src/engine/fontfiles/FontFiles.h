#pragma once

// Font files and the face names they render under: which files are font candidates, the
// resource spec handed to the font registry, and the face-name rules for each kind of file.

#include <string>
#include <vector>

namespace glyphscope {

class FontRegistry;

enum class FontFileKind { NotAFont, TrueType, OpenType, Collection, Type1Metrics, Raster };

// ".TTF", ".OTF", ".TTC", ".PFM", ".FON" by the upper-cased extension of the file name.
FontFileKind fontFileKind(const std::string& path);
// The upper-cased extension with its dot (".TTF"), empty when the name has none.
std::string upperExtension(const std::string& path);
// Files that matching runs and folder listings take: ".TTF", ".OTF", ".TTC", ".PFM".
bool isMatchingCandidate(const std::string& path);

// The ".PFB" companion of a ".PFM" file: base + "PFB" in the file's folder when a file of that
// name exists there (matched without regard to case), else base + "PFB" in the parent folder.
std::string findPFBfilename(const std::string& path);
// "|" followed by findPFBfilename(path).
std::string findPFBpair(const std::string& path);
// The path, followed by findPFBpair(path) for a ".PFM" file.
std::string fontResourceSpec(const std::string& path);

// The registry's description of a loaded resource; empty when it is not loaded.
std::string GetFontResourceDescription(const FontRegistry& registry, const std::string& spec);
// The first face of a collection description "A & B" ("A"); the text unchanged without "&".
std::string GetFirstFaceName(const std::string& description);
// A raster font description cut before its first digit or "(" ("Courier 10,12,15" -> "Courier").
std::string cutRasterFaceName(const std::string& description);
// The family name a TrueType or OpenType file renders under, or empty.
std::string GetFontNameFromFOT(const FontRegistry& registry, const std::string& path);

// The face name under which the loaded file renders. canvasFaceName is the caller's canvas
// font name: it receives the name found, and stays as it was when none is found; the result is
// the canvas font name afterwards.
std::string GetFontNameFromFile(const FontRegistry& registry, const std::string& path,
                                std::string& canvasFaceName);

// "ANSI_CHARSET" ... for the 19 known charsets, "Unknown charset %d" otherwise.
std::string charsetName(int charset);
// Adds the names of the charsets the face is offered with to list (no duplicates, list not
// cleared) and returns whether "SYMBOL_CHARSET" is among them. The faces are those a drawing
// under fontname uses: a loaded file's own faces shadow installed ones of the same name.
bool IsSymbolFont(const FontRegistry& registry, const std::string& fontname,
                  std::vector<std::string>& list);

// Private loading of one font resource spec for the lifetime of the object; the unload always
// runs, however the work in between ends.
class LoadedFont {
public:
    LoadedFont(FontRegistry& registry, std::string spec);
    ~LoadedFont();
    LoadedFont(const LoadedFont&) = delete;
    LoadedFont& operator=(const LoadedFont&) = delete;

    bool loaded() const { return faces_ > 0; }
    // The number of faces the load added; 0 when the file could not be loaded.
    int faces() const { return faces_; }
    const std::string& spec() const { return spec_; }

private:
    FontRegistry& registry_;
    std::string spec_;
    int faces_ = 0;
};

} // namespace glyphscope
