/*
 * Builds the process-wide list of installed font faces. Fontconfig supplies the file and
 * face-index pairs and its match for "sans-serif", and FreeType opens each face to read its facts.
 * The faces are then sorted by style and indexed under the faceNameKey of their family and full
 * names. system() builds the list once, through a static initializer that calls load(); facesNamed
 * then only looks up that index. A face that fails to open or has no family name is left out.
 */
#include "platform/InstalledFonts.h"

#include "platform/FaceFactsReader.h"
#include "platform/FaceNameKey.h"
#include "platform/FontFace.h"
#include "platform/FreeTypeLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <set>
#include <tuple>
#include <unordered_set>

namespace glyphscope {
namespace {

// Ordered, and so deduplicated, by path and index alone; version and namedInstances take no part
// in the comparison.
struct FontFile {
    std::string path;
    long index;
    int version = 0; // the font's own version (fontconfig's FC_FONTVERSION, 16.16)
    bool namedInstances = false;
    bool operator<(const FontFile& other) const {
        return std::tie(path, index) < std::tie(other.path, other.index);
    }
};

// Files and face indexes fontconfig lists. Named instances of variable fonts are not listed as
// faces of their own (the system lists such a font once, as its default instance); their face
// is marked as having them, and a search draws them from the file.
std::vector<FontFile> listFontFiles(FcConfig* config) {
    std::vector<FontFile> files;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FONTVERSION, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!set)
        return files;
    // Holds the (path, face index) pairs that have named instances, filled from the instance
    // entries that are skipped below.
    std::set<std::pair<std::string, long>> withInstances;
    for (int i = 0; i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        // The upper 16 bits of a fontconfig index number a named instance and the lower 16 the
        // face: 0x30002 is instance 3 of face 2, so (path, 2) is recorded and no FontFile is added
        // for it.
        if ((index >> 16) != 0) {
            withInstances.emplace(reinterpret_cast<const char*>(file), index & 0xFFFF);
            continue;
        }
        int version = 0;
        FcPatternGetInteger(set->fonts[i], FC_FONTVERSION, 0, &version);
        files.push_back({reinterpret_cast<const char*>(file), index, version});
    }
    FcFontSetDestroy(set);
    // Sorting brings entries with one path and index together so that unique keeps one of each.
    std::sort(files.begin(), files.end());
    files.erase(
        std::unique(files.begin(), files.end(),
                    [](const FontFile& a, const FontFile& b) { return !(a < b) && !(b < a); }),
        files.end());
    // Done after deduplication so that each surviving face gets its flag once.
    for (FontFile& file : files)
        file.namedInstances = withInstances.count({file.path, file.index}) != 0;
    return files;
}

std::optional<FontFile> defaultSansFile(FcConfig* config) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (!pattern)
        return std::nullopt;
    // The same substitutions fontconfig applies before matching for any program, so the chosen
    // file is the one other programs get.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return std::nullopt;
    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The instance bits are masked off so that the index compares equal to a face index kept
        // by listFontFiles.
        found = FontFile{reinterpret_cast<const char*>(file), index & 0xFFFF, 0};
    }
    FcPatternDestroy(match);
    return found;
}

// Regular first, then by distance from the regular weight, italics last. Between two files of
// one family and style (an old and a new release installed side by side) the newer version
// comes first, as fontconfig itself chooses for every other program; then by file.
bool styleOrder(const InstalledFace& a, const InstalledFace& b) {
    // Negating the version puts the higher one first; weights 400, 700 and 300 give distances 0,
    // 300 and 100, so they sort 400, 300, 700.
    return std::make_tuple(a.facts.italic, std::abs(a.facts.weight - 400), -a.version, a.path,
                           a.index) < std::make_tuple(b.facts.italic,
                                                      std::abs(b.facts.weight - 400), -b.version,
                                                      b.path, b.index);
}

} // namespace

std::shared_ptr<const InstalledFonts> InstalledFonts::system() {
    // A function-local static is initialized once, even with several threads calling, so every
    // caller shares one list.
    static const std::shared_ptr<const InstalledFonts> instance = [] {
        std::shared_ptr<InstalledFonts> fonts(new InstalledFonts);
        fonts->load();
        return std::shared_ptr<const InstalledFonts>(std::move(fonts));
    }();
    return instance;
}

void InstalledFonts::load() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    // Without a configuration the lists stay empty.
    if (!config)
        return;
    const std::vector<FontFile> files = listFontFiles(config);
    const std::optional<FontFile> defaultFile = defaultSansFile(config);
    // Destroying the configuration here is possible because the file names were already copied
    // into std::string.
    FcConfigDestroy(config);

    FreeTypeLibrary library;
    for (const FontFile& file : files) {
        const std::unique_ptr<FontFace> face = FontFace::open(library.get(), file.path, file.index);
        if (!face)
            continue;
        InstalledFace installed{readFaceFacts(face->get()), file.path, file.index, file.version,
                                file.namedInstances};
        if (installed.facts.familyName.empty())
            continue;
        faces_.push_back(std::move(installed));
    }
    std::stable_sort(faces_.begin(), faces_.end(), styleOrder);

    std::unordered_set<std::string> listedFamilies;
    // byName_ and defaultSans_ store positions in faces_, so faces_ must not be reordered after
    // this loop.
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        const FaceFacts& facts = faces_[i].facts;
        const std::string family = faceNameKey(facts.familyName);
        // Each family appears once, spelled as its first face in style order spells it.
        if (listedFamilies.insert(family).second)
            families_.push_back(facts.familyName);
        byName_[family].push_back(i);
        const std::string full = faceNameKey(facts.fullName);
        // A full name whose key equals the family's (a regular face named just "Foo") would list
        // the face twice under one key.
        if (full != family)
            byName_[full].push_back(i);
        if (defaultFile && faces_[i].path == defaultFile->path &&
            faces_[i].index == defaultFile->index)
            defaultSans_ = i;
    }
    // Comparing by faceNameKey puts names that differ only in the way the key ignores next to each
    // other.
    std::sort(families_.begin(), families_.end(), [](const std::string& a, const std::string& b) {
        return faceNameKey(a) < faceNameKey(b);
    });
}

const std::vector<std::size_t>& InstalledFonts::facesNamed(std::string_view name) const {
    // A static empty vector lets an unknown name return a reference that stays valid.
    static const std::vector<std::size_t> none;
    const auto found = byName_.find(faceNameKey(name));
    return found == byName_.end() ? none : found->second;
}

} // namespace glyphscope
