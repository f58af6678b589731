#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphscope {

// GDI-like family class of a face (the high nibble of pitch-and-family).
enum class FamilyClass { Dontcare, Roman, Swiss, Modern, Script, Decorative };

// Facts about one enumerable face, as the enumeration callers ask for them.
struct FaceFacts {
    std::string familyName; // the name the face is enumerated under (name ID 1, Windows English)
    // The family the designer gave every style of it (name ID 16, else the family name): a
    // "Lato Black" enumerated as its own family still belongs to "Lato".
    std::string typographicFamily;
    std::string fullName;  // name ID 4
    std::string styleName; // name ID 2
    std::string version;   // name ID 5 ("Version 2.37"), Type 1 FontInfo version; may be empty
    long faceIndex = 0;    // the face's place in its file (a collection holds several)
    FamilyClass familyClass = FamilyClass::Dontcare;
    int weight = 400;    // OS/2 usWeightClass, FON header weight, Type 1 FontInfo weight
    bool italic = false; // fsSelection bit 0 / FON italic / Type 1 italic angle
    bool bold = false;   // fsSelection bit 5 / FON weight >= 700 / Type 1 weight name
    int typeCode = 0;    // 0 unknown, 1 Type 1, 2 FON raster, 3 TrueType, 4 CFF, 5 TrueType + DSIG
    std::vector<int> charsets; // GDI charset numbers, from ulCodePageRange; 2 for a symbol cmap
    // Pixels below the baseline at the height faces are enumerated with: a 16-pixel cell for a
    // scalable face, the (first) strike for a raster face.
    int descent = 0;
    bool isPrivate = false; // loaded through add(), not installed
};

// Stands in for the system's font table: faces loaded privately from font files by add()
// (AddFontResourceEx with FR_PRIVATE) and the installed faces that fontconfig knows.
// Lookups by name are case-insensitive and match family or full names; private faces come
// first, the most recently added first, then installed ones. A private face is opened and its
// facts read when it is added, and closed when it is removed; installed faces are listed once
// per process and opened when first drawn.
// Not thread-safe: one registry per thread that renders.
class FontRegistry {
public:
    FontRegistry();
    ~FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // The faces taken from one collection at most. Each face opened holds memory, and a small
    // file can claim tens of thousands of faces; real collections hold a few dozen.
    static constexpr int kMaxCollectionFaces = 256;
    // The named instances taken from one file at most, for the same reason.
    static constexpr int kMaxNamedInstances = 64;

    // Loads the font resource spec (a path, or "x.pfm|x.PFB" for Type 1 with its metrics) and
    // returns the number of faces added (at most kMaxCollectionFaces); 0 when the file cannot
    // be loaded. The named instances of a variable face are added with it as faces of their
    // own, found under their full names ("Family Black") and under the family; they are not
    // counted here, nor part of the description. Adding the same spec twice counts it twice;
    // remove() undoes one add().
    int add(const std::string& spec);
    // The number of faces the file of a loaded spec says it holds; more than add() returned
    // when the collection was cut to kMaxCollectionFaces. 0 when the spec is not loaded.
    long facesInFile(const std::string& spec) const;
    // Unloads one add() of spec; false when the spec is not loaded.
    bool remove(const std::string& spec);

    // The description of a loaded resource: TrueType/OpenType the full name; a collection the
    // faces' full names joined by " & "; FON the face name, a blank and the point sizes
    // ("Name 8,10,12"); Type 1 the full name (the PFM face name when present). Empty when the
    // spec is not loaded.
    std::string resourceDescription(const std::string& spec) const;

    // The full names, cut to face-name length, of the named instances added with the first
    // face of a loaded spec, in the font's order; empty when it has none or is not loaded.
    std::vector<std::string> namedInstanceNames(const std::string& spec) const;

    // Family name (name ID 1) of the first face of the file, without loading it; empty on failure.
    std::string familyNameOfFile(const std::string& path) const;

    // Facts of every face enumerated under name (family or full name), private first.
    std::vector<FaceFacts> enumerate(std::string_view name) const;
    // Facts of the faces a drawing under name chooses from: the private faces of that name when
    // there are any (they shadow installed ones), else the installed ones. The installed list
    // is not read while a private face has the name, so a run over font files never waits for it.
    std::vector<FaceFacts> drawnFaces(std::string_view name) const;
    // Facts of the first face enumerated under name, if any.
    std::optional<FaceFacts> firstFace(std::string_view name) const;

    // Closes the installed faces opened for drawing, which otherwise stay open for the next
    // drawing: a run that draws every installed face once keeps no more of them than a run
    // over font files does.
    void closeInstalledFaces();

    // Every installed family name once, sorted without regard to case. There is no "Default"
    // pseudo-face among them: it would only repeat the default sans family under a name that
    // tells the user nothing (drawing an unknown name falls back to that family anyway).
    std::vector<std::string> installedFamilies() const;
    // The file of the installed face a drawing under name takes first (a family's regular
    // style); empty when no installed face has the name.
    std::string installedFile(std::string_view name) const;
    // Whether that face is a variable font's default instance with named instances of its own,
    // which the system does not list as faces (they are drawn from the file).
    bool installedHasNamedInstances(std::string_view name) const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace glyphscope
