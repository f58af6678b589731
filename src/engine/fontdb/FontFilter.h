#pragma once

// The database filter: sixteen check boxes (family, style, type) and a weight range that a
// record must pass before a matching run draws its font.

#include "engine/common/JobControl.h"
#include "engine/fontdb/CompRec.h"
#include "engine/fontdb/DatabaseRecords.h"

#include <array>
#include <optional>
#include <string>

namespace glyphscope {

class DatabaseFile;

enum class FilterGroup { Family, Style, Type };

// One check box of the filter window: control name, tag and caption. Family and style boxes
// match a record by caption, type boxes by tag (the type code).
struct FilterBox {
    const char* name;
    int tag;
    const char* caption;
    FilterGroup group;
};

// The boxes in the order the window holds them; every list built from them follows it.
inline constexpr std::array<FilterBox, 16> kFilterBoxes{{
    {"cbswiss", 10, "Swiss", FilterGroup::Family},
    {"cbmodern", 13, "Modern", FilterGroup::Family},
    {"cbroman", 11, "Roman", FilterGroup::Family},
    {"cbdecorative", 14, "Decorative", FilterGroup::Family},
    {"cbscript", 12, "Script", FilterGroup::Family},
    {"cbdontcare", 15, "Dontcare", FilterGroup::Family},
    {"cbBold", 20, "Bold", FilterGroup::Style},
    {"cbItalic", 22, "Italic", FilterGroup::Style},
    {"CbBoldItalic", 21, "Bold Italic", FilterGroup::Style},
    {"cbRegular", 23, "Regular", FilterGroup::Style},
    {"cbTruetype", 3, "TrueType (*.ttf)", FilterGroup::Type},
    {"cbpsopentype", 4, "PostScript OpenType (*.otf)", FilterGroup::Type},
    {"cbtttc", 7, "TrueType Collections (*.ttc)", FilterGroup::Type},
    {"cbrastervector", 2, "Raster - Vector (*.fon)", FilterGroup::Type},
    {"cbtype1", 1, "PostScript Type1 (*.pfb)", FilterGroup::Type},
    {"cbopentype", 5, "OpenType (*.ttf)", FilterGroup::Type},
}};

// The weight name shown after the upper bound ("700" -> " Bold").
std::string weightName(int seweight);

// The filter page's summary labels. A label that lists nothing shows "None" (in grey).
struct FilterSummary {
    std::string lbexfam;  // excluded families, each followed by ","
    std::string lbexsty;  // excluded styles
    std::string lbextyp;  // excluded types
    std::string lbweight; // "None" or "From <low> to <high>"
};

class FontFilter {
public:
    static constexpr int kWeightMax = 1000; // seweight: 50..1000
    static constexpr int kLowMax = 950;     // selow: 50..950
    static constexpr int kWeightMin = 50;
    static constexpr int kWeightStep = 50;

    FontFilter() { resetAll(); }

    // Index into kFilterBoxes of the control name ("cbswiss"); nullopt when unknown.
    static std::optional<int> boxIndex(const std::string& name);

    bool checked(int box) const { return checked_.at(box); }
    void setChecked(int box, bool on) { checked_.at(box) = on; }
    // "Check all" / "Uncheck all" of one group.
    void setGroupChecked(FilterGroup group, bool on);
    int checkedInGroup(FilterGroup group) const;
    int uncheckedCount() const;

    int seweight() const { return seweight_; }
    int selow() const { return selow_; }
    // The sliders' change events: the moved bound takes value (kept inside its slider's
    // range); when the bounds meet or cross, the moved one steps back 50 from the other.
    void seweightChange(int value);
    void selowChange(int value);
    std::string lbHigh() const; // "700 Bold"
    std::string lblow() const;  // "300"
    // "Reset": the full weight range 50..1000.
    void btnresetwidthClick();
    // "Reset all": every box checked and the full weight range.
    void resetAll();

    bool weightChanged() const { return seweight_ < kWeightMax || selow_ > kWeightMin; }
    // Whether anything is excluded: the value FilterActive takes when the window closes.
    bool computeFilterActive() const { return uncheckedCount() > 0 || weightChanged(); }

    // Whether a record passes: its type, family and style each have a checked box and its
    // weight is a number within selow..seweight. An empty type counts as "0", which has no box.
    bool CompareFontFromDatabase(const CompRecValues& record) const;

    FilterSummary summary() const;

    bool operator==(const FontFilter&) const = default;
    // The error text when leaving the page of group with none of its boxes checked.
    std::optional<std::string> pageRefusal(FilterGroup group) const;
    // The question asked when "Close" leaves something excluded; nullopt when nothing is.
    std::optional<std::string> closeQuestion() const;

private:
    std::array<bool, kFilterBoxes.size()> checked_{};
    int seweight_ = kWeightMax;
    int selow_ = kWeightMin;
};

// What "Calculate number of fonts" found: the records whose file exists and that pass the
// filter, of the records that could be read.
struct FontCount {
    int passed = 0;
    RecordTally tally;        // damaged records are skipped: they count in neither number
    std::string text() const; // "N of M", M the sound records
};

// "Calculate number of fonts" over the sound records. The range is the record count and the
// position moves every tenth of it; a stop asked for before a record is read throws
// OperationAborted.
FontCount calculateNumberOfFonts(const FontFilter& filter, const DatabaseFile& database,
                                 JobControl& job);

} // namespace glyphscope
