#pragma once

// What one cell of the multi-column preview shows, worked out while the row's font file is
// loaded privately: the header text, the type icon, and the face, size and text of the sample.
// The font stays loaded for the life of the object, which is the time it takes to draw the
// cell, and is unloaded however the drawing ends.

#include "engine/fontfiles/FontFiles.h"

#include <memory>
#include <string>

namespace glyphscope {

class FontRegistry;

// The type icons of the list: 0..5 the font type code of the face, and two marks.
inline constexpr int kIconNotLoaded = 6;     // the file could not be loaded
inline constexpr int kIconNotEnumerated = 8; // it loaded, but no face is enumerated under its name

// The texts of the two error cells.
inline constexpr const char* kMissingFileText = "File is bad or path does not exists";
inline constexpr const char* kBadFileText = "Bad font file! ";

// The face name headers are written in.
inline constexpr const char* kHeaderFaceName = "Arial";

struct PreviewCellInput {
    std::string row; // a font file's full path, or a face name for the system source
    bool systemSource = false;
    std::string percentage; // "87.50%" or empty
    bool fontNames = false; // "Font names": each sample shows its own font's name
    std::string sampleText;
    int sampleSize = 25; // s, in points
    bool multiColumn = false;
};

struct PreviewCellPlan {
    enum class Kind {
        Font,        // header and sample
        MissingFile, // the path and kMissingFileText
        BadFile,     // the row and kBadFileText: the file is there but could not be read
    };
    Kind kind = Kind::Font;
    std::string header; // after the icon; the path itself for the error cells
    int icon = 0;
    std::string sampleFace; // the logical font name the sample is drawn with
    int samplePoints = 25;
    std::string sampleText;
};

class PreviewCell {
public:
    PreviewCell(FontRegistry& registry, const PreviewCellInput& input);
    ~PreviewCell();
    PreviewCell(const PreviewCell&) = delete;
    PreviewCell& operator=(const PreviewCell&) = delete;

    const PreviewCellPlan& plan() const { return plan_; }

private:
    void planFile(FontRegistry& registry, const PreviewCellInput& input);
    void planSample(FontRegistry& registry, const PreviewCellInput& input,
                    const std::string& faceName);

    std::unique_ptr<LoadedFont> font_;
    PreviewCellPlan plan_;
};

} // namespace glyphscope
