/*
 * Maps what the font registry reports for a face name to the text stored in a database record:
 * type code, weight, family and style. Weight, family and style each ask the registry afresh for
 * the first face it enumerates. The type lookup instead scans the drawn faces for the first known
 * code, and databaseFontType checks for a collection before that scan.
 */
#include "engine/fontfiles/FaceClassification.h"

#include "engine/fontfiles/FontFiles.h"
#include "platform/FontRegistry.h"

#include <optional>

namespace glyphscope {

namespace {

// The type codes a face can report; 0 (unknown) is not among them.
bool isKnownTypeCode(int code) {
    // Codes outside 1..5 are skipped, so a later face with a known code can still supply the type.
    return code >= 1 && code <= 5;
}

const char* familyClassName(FamilyClass familyClass) {
    switch (familyClass) {
    case FamilyClass::Roman:
        return "Roman";
    case FamilyClass::Swiss:
        return "Swiss";
    case FamilyClass::Modern:
        return "Modern";
    case FamilyClass::Script:
        return "Script";
    case FamilyClass::Decorative:
        return "Decorative";
    case FamilyClass::Dontcare:
        break;
    }
    // Dontcare and any value not listed above share this return.
    return "Dontcare";
}

const char* styleName(bool bold, bool italic) {
    if (bold && italic)
        return "Bold Italic";
    if (italic)
        return "Italic";
    return bold ? "Bold" : "Regular";
}

} // namespace

int GetFontTypeForDatabase(const FontRegistry& registry, const std::string& fontname) {
    for (const FaceFacts& face : registry.drawnFaces(fontname))
        if (isKnownTypeCode(face.typeCode))
            return face.typeCode;
    return 0;
}

int databaseFontType(const FontRegistry& registry, const std::string& path,
                     const std::string& fontname) {
    // A collection is recorded as such, whatever its faces report.
    if (fontFileKind(path) == FontFileKind::Collection)
        return kCollectionTypeCode;
    return GetFontTypeForDatabase(registry, fontname);
}

std::string GetWeightForDatabase(const FontRegistry& registry, const std::string& fontname) {
    const std::optional<FaceFacts> face = registry.firstFace(fontname);
    // Example: 400 gives "400", while 450 and 1000 give "50". Since the filter's lowest bound is
    // 50, such a face still passes the full range.
    if (!face || face->weight == 0)
        return "0";
    if (face->weight % 100 == 0 && face->weight >= 100 && face->weight <= 900)
        return std::to_string(face->weight);
    return "50";
}

FamilyAndStyle EnumFamilyStyleProc(const FontRegistry& registry, const std::string& fontname) {
    const std::optional<FaceFacts> face = registry.firstFace(fontname);
    // When no face is enumerated, the result matches describeFontFile's defaults.
    if (!face)
        return {"Dontcare", "Regular"};
    return {familyClassName(face->familyClass), styleName(face->bold, face->italic)};
}

} // namespace glyphscope
