/*
 * Builds a PreviewCellPlan in the constructor. For the system source the row is used as the face
 * name. Otherwise the file's status is checked first, so a missing path gives MissingFile and a
 * path that is not a regular file gives BadFile. planFile loads the font into font_, which stays
 * loaded for the object's lifetime, and derives the header, face, family and icon. planSample then
 * sets the sample's face, size and text. Any exception during planFile unloads the font and turns
 * the plan into BadFile.
 */
#include "engine/preview/PreviewCell.h"

#include "engine/fontfiles/FaceClassification.h"
#include "engine/fontfiles/hhTTFinfo.h"
#include "engine/preview/PreviewRowHeights.h"
#include "platform/FaceNameKey.h"
#include "platform/FontRegistry.h"

#include <filesystem>
#include <optional>

namespace glyphscope {

namespace {

namespace fs = std::filesystem;

// Separates the header text from the percentage, e.g. "Arial" and "87.50%" give "Arial    87.50%".
constexpr const char* kHeaderGap = "    ";

bool readsNameTable(const std::string& extension) {
    return extension == ".TTF" || extension == ".OTF" || extension == ".TTC";
}

// The family under which the face name is enumerated; empty when none is.
std::string enumeratedFace(const FontRegistry& registry, const std::string& name) {
    if (name.empty())
        return {};
    const std::optional<FaceFacts> face = registry.firstFace(name);
    return face ? face->familyName : std::string();
}

// Sizes and notes behind an unknown-type face name ("Courier 10,12" -> "Courier"); a name that
// would be cut to nothing stays whole.
std::string withoutSizes(const std::string& name) {
    const std::string cut = cutRasterFaceName(name);
    return cut.empty() ? name : cut;
}

} // namespace

PreviewCell::PreviewCell(FontRegistry& registry, const PreviewCellInput& input) {
    plan_.samplePoints = input.sampleSize;
    if (input.systemSource) {
        plan_.header = input.row + kHeaderGap + input.percentage;
        plan_.icon = GetFontTypeForDatabase(registry, input.row);
        planSample(registry, input, input.row);
        // This must follow planSample, which first sets sampleText to the input's text.
        if (input.fontNames)
            plan_.sampleText = input.row;
        return;
    }
    // The error_code overload makes a nonexistent path yield a status rather than throw.
    std::error_code error;
    const fs::file_status status = fs::status(input.row, error);
    if (!fs::exists(status)) {
        plan_.kind = PreviewCellPlan::Kind::MissingFile;
        plan_.header = input.row;
        return;
    }
    if (!fs::is_regular_file(status)) {
        plan_.kind = PreviewCellPlan::Kind::BadFile;
        plan_.header = input.row;
        return;
    }
    try {
        planFile(registry, input);
    } catch (const std::exception&) {
        // The font is unloaded before the plan is replaced by one with icon 0, an empty face and
        // an empty text.
        font_.reset();
        plan_ = {PreviewCellPlan::Kind::BadFile, input.row, 0, {}, input.sampleSize, {}};
    }
}

PreviewCell::~PreviewCell() = default;

void PreviewCell::planFile(FontRegistry& registry, const PreviewCellInput& input) {
    const std::string extension = upperExtension(input.row);
    font_ = std::make_unique<LoadedFont>(registry, fontResourceSpec(input.row));
    // When the font fails to load, the description, face name and family all stay empty, and the
    // icon becomes kIconNotLoaded.
    const bool loaded = font_->loaded();

    // The description is shown whole; a logical font holds only its first 31 characters.
    const std::string description =
        loaded ? GetFontResourceDescription(registry, font_->spec()) : std::string();
    const std::string faceName = cutToFaceNameLength(description);
    std::string family = enumeratedFace(registry, faceName);
    // The name table is read only when a loaded TTF, OTF or TTC file lacks a face name or an
    // enumerated family.
    if ((faceName.empty() || family.empty()) && loaded && readsNameTable(extension)) {
        ThhTTFinfo reader;
        tTTFList names;
        std::uint16_t errorNumber = 0;
        reader.GetTTFinfo(input.row, &names, errorNumber);
        // A nonzero errorNumber leaves the family as it was. A TTC's family is not taken here,
        // because the line below replaces it anyway.
        if (errorNumber == 0 && family.empty() && extension != ".TTC")
            family = names.Family;
    }
    if (extension == ".TTC")
        family = GetFirstFaceName(faceName);

    plan_.header = description + kHeaderGap + input.percentage;
    // A face the file does not name leaves the sample in the header's face.
    std::string sampleFace = faceName.empty() ? kHeaderFaceName : faceName;
    if (extension == ".TTC")
        sampleFace = family;
    // A ".FON" file with no family is not marked as not enumerated; its icon comes from
    // GetFontTypeForDatabase.
    if (loaded && family.empty() && extension != ".FON")
        plan_.icon = kIconNotEnumerated;
    else if (!loaded)
        plan_.icon = kIconNotLoaded;
    else
        plan_.icon = GetFontTypeForDatabase(registry, sampleFace);
    planSample(registry, input, sampleFace);
    if (input.fontNames)
        plan_.sampleText = description;
}

void PreviewCell::planSample(FontRegistry& registry, const PreviewCellInput& input,
                             const std::string& faceName) {
    plan_.sampleFace = faceName;
    // Only icon 0 has its face name cut by withoutSizes, so both callers set plan_.icon before
    // calling this.
    if (plan_.icon == 0)
        plan_.sampleFace = withoutSizes(faceName);
    if (input.multiColumn) {
        const std::optional<FaceFacts> face = registry.firstFace(plan_.sampleFace);
        // A face that is not found counts as descent 0 and keeps the full size.
        plan_.samplePoints = columnSampleSize(input.sampleSize, face ? face->descent : 0);
    }
    plan_.sampleText = input.sampleText;
}

} // namespace glyphscope
