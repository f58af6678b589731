/*
 * Decides which font files a full build or an add takes, and builds the database record of one
 * file. describeFontFile loads the file into the registry through LoadedFont and reads the face
 * name from the loaded description. It then uses that name to look up type, weight, family and
 * style, and the LoadedFont unloads the file when it goes out of scope at any return.
 */
#include "engine/fontdb/FontRecord.h"

#include "engine/fontfiles/FaceClassification.h"
#include "engine/fontfiles/FontFiles.h"
#include "platform/FaceNameKey.h"
#include "platform/FileSystem.h"

namespace glyphscope {

namespace {

// The test is exact equality, so any other attribute bit set alongside archive, such as read-only,
// rejects the file.
bool archiveOnly(std::uint32_t attributes) {
    return attributes == kAttributeArchive;
}

// Add naming keeps the description whole, unless a collection's rendered family name is found.
// Full-build naming cuts in a fixed order: first face, then length, then raster sizes.
std::string faceNameOf(const FontRegistry& registry, const std::string& path,
                       const std::string& spec, FontFileKind kind, FaceNaming naming) {
    std::string name = GetFontResourceDescription(registry, spec);
    if (naming == FaceNaming::Add) {
        if (kind == FontFileKind::Collection)
            if (std::string rendered = GetFontNameFromFOT(registry, path); !rendered.empty())
                name = std::move(rendered);
        return name;
    }
    if (kind == FontFileKind::Collection)
        name = GetFirstFaceName(name);
    name = cutToFaceNameLength(name);
    if (kind == FontFileKind::Raster)
        name = cutRasterFaceName(name);
    return name;
}

} // namespace

bool isBuildCandidate(const std::string& name, std::uint32_t attributes,
                      const DatabaseBuildSettings& settings) {
    switch (fontFileKind(name)) {
    case FontFileKind::TrueType:
        return true;
    case FontFileKind::Collection:
        return settings.cbttc;
    case FontFileKind::Type1Metrics:
        return settings.cbps;
    case FontFileKind::Raster:
        return settings.cbfon && archiveOnly(attributes);
    case FontFileKind::OpenType:
        return settings.cbotf;
    case FontFileKind::NotAFont:
        break;
    }
    return false;
}

bool isAddCandidate(const std::string& name, std::uint32_t attributes) {
    const FontFileKind kind = fontFileKind(name);
    return kind == FontFileKind::Raster ? archiveOnly(attributes) : kind != FontFileKind::NotAFont;
}

CompRecValues describeFontFile(FontRegistry& registry, const std::string& path, FaceNaming naming) {
    const FontFileKind kind = fontFileKind(path);
    // These are the values for a file that fails to load or names no face, and both early returns
    // keep them unchanged.
    CompRecValues record{"", "Dontcare", "Regular", path, "0", "0"};
    LoadedFont font(registry, fontResourceSpec(path));
    if (!font.loaded())
        return record;
    record.fontName = faceNameOf(registry, path, font.spec(), kind, naming);
    if (record.fontName.empty())
        return record;
    // These lookups run while font is still loaded, so the file's own faces are among those the
    // registry enumerates under the name.
    record.fontType = std::to_string(databaseFontType(registry, path, record.fontName));
    record.weight = GetWeightForDatabase(registry, record.fontName);
    FamilyAndStyle familyAndStyle = EnumFamilyStyleProc(registry, record.fontName);
    record.family = std::move(familyAndStyle.family);
    record.style = std::move(familyAndStyle.style);
    return record;
}

} // namespace glyphscope
