/*
 * Exercises FontFilter, the family, style and type check boxes plus a weight range that decide
 * which database records a search keeps, and the texts its window shows. Boxes are looked up by
 * name through boxIndex and changed with setChecked or setGroupChecked; the weight bounds move
 * through seweightChange and selowChange, which keep them apart. CompareFontFromDatabase applies
 * the whole filter to one CompRecValues, and calculateNumberOfFonts runs it over a DatabaseFile
 * while reporting progress to a JobControl that may ask it to stop. summary, closeQuestion and
 * pageRefusal turn the same state into the window's text.
 */
#include "engine/fontdb/FontFilter.h"

#include "engine/fontdb/DatabaseFile.h"
#include "platform/Error.h"
#include "support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>

using namespace glyphscope;
using glyphscope::testing::TempFolder;

namespace {

// Face name and path are fixed, so only the four filtered fields vary between cases.
CompRecValues record(std::string type, std::string family, std::string style, std::string weight) {
    return {"Face",   std::move(family), std::move(style),
            "/f.ttf", std::move(type),   std::move(weight)};
}

void uncheck(FontFilter& filter, const char* name) {
    // boxIndex returns an optional, and value() throws std::bad_optional_access for a name it does
    // not know, so a mistyped box name fails the test.
    filter.setChecked(FontFilter::boxIndex(name).value(), false);
}

} // namespace

TEST(FontFilter, RecordsPassOnlyWithACheckedBoxForEachFieldAndAWeightInRange) {
    const auto defaults = [](FontFilter&) {};
    const auto noDontcare = [](FontFilter& f) { uncheck(f, "cbdontcare"); };
    const auto noCollections = [](FontFilter& f) { uncheck(f, "cbtttc"); };
    const auto noBoldItalic = [](FontFilter& f) { uncheck(f, "CbBoldItalic"); };
    const auto from300to700 = [](FontFilter& f) {
        f.seweightChange(700);
        f.selowChange(300);
    };
    struct Case {
        const char* label;
        std::function<void(FontFilter&)> setup;
        CompRecValues record;
        bool passes;
    };
    // The default range starts at 50: weight 50 passes and 0 fails. A type that is empty counts as
    // 0, and families are matched with case.
    const Case cases[] = {
        {"plain TrueType", defaults, record("3", "Swiss", "Regular", "400"), true},
        {"collection", defaults, record("7", "Roman", "Bold Italic", "700"), true},
        {"lowest weight", defaults, record("1", "Dontcare", "Italic", "50"), true},
        {"weight 0 is below 50", defaults, record("3", "Swiss", "Regular", "0"), false},
        {"unknown type 0", defaults, record("0", "Swiss", "Regular", "400"), false},
        {"empty type counts as 0", defaults, record("", "Swiss", "Regular", "400"), false},
        {"type without a box", defaults, record("6", "Swiss", "Regular", "400"), false},
        {"family matched with case", defaults, record("3", "swiss", "Regular", "400"), false},
        {"family without a box", defaults, record("3", "Gothic", "Regular", "400"), false},
        {"style without a box", defaults, record("3", "Swiss", "Oblique", "400"), false},
        {"weight not a number", defaults, record("3", "Swiss", "Regular", "4x0"), false},
        {"empty weight", defaults, record("3", "Swiss", "Regular", ""), false},
        {"Dontcare unchecked", noDontcare, record("2", "Dontcare", "Regular", "400"), false},
        {"other family with Dontcare unchecked", noDontcare,
         record("2", "Modern", "Regular", "400"), true},
        {"collections unchecked", noCollections, record("7", "Swiss", "Regular", "400"), false},
        {"Bold Italic unchecked", noBoldItalic, record("3", "Swiss", "Bold Italic", "700"), false},
        {"Bold Italic unchecked keeps Bold", noBoldItalic, record("3", "Swiss", "Bold", "700"),
         true},
        {"lower bound included", from300to700, record("3", "Swiss", "Regular", "300"), true},
        {"upper bound included", from300to700, record("3", "Swiss", "Regular", "700"), true},
        {"below the range", from300to700, record("3", "Swiss", "Regular", "250"), false},
        {"above the range", from300to700, record("3", "Swiss", "Regular", "800"), false},
    };
    // A fresh filter per case keeps one setup from leaking into the next.
    for (const Case& c : cases) {
        FontFilter filter;
        c.setup(filter);
        EXPECT_EQ(filter.CompareFontFromDatabase(c.record), c.passes) << c.label;
    }
}

TEST(FontFilter, WeightBoundsNeverMeetAndShowTheirNames) {
    struct Step {
        bool upper; // seweight, else selow
        int value;
        int seweight;
        int selow;
        const char* lbHigh;
    };
    // The steps share one filter, each starting from the last. The bounds stay at least 50 apart:
    // selow 700 against seweight 700 falls to 650, seweight 650 against selow 650 rises to 700.
    // seweight is capped at 1000, selow is held at 50 or above, and seweight 50 against selow 50
    // becomes 100.
    const Step steps[] = {
        {true, 700, 700, 50, "700 Bold"},
        {false, 700, 700, 650, "700 Bold"}, // selow up to seweight steps back
        {true, 650, 700, 650, "700 Bold"},  // seweight down to selow steps back
        {false, 300, 700, 300, "700 Bold"},
        {true, 450, 450, 300, "450 Normal(Regular)"},
        {true, 2000, 1000, 300, "1000 Black (Heavy)"}, // kept inside the slider
        {false, 1000, 1000, 950, "1000 Black (Heavy)"},
        {false, 0, 1000, 50, "1000 Black (Heavy)"},
        {true, 50, 100, 50, "100 Thin"},
    };
    FontFilter filter;
    for (const Step& s : steps) {
        if (s.upper)
            filter.seweightChange(s.value);
        else
            filter.selowChange(s.value);
        EXPECT_EQ(filter.seweight(), s.seweight) << s.value;
        EXPECT_EQ(filter.selow(), s.selow) << s.value;
        // lbHigh shows the number followed by its weight name; lblow shows the number alone.
        EXPECT_EQ(filter.lbHigh(), s.lbHigh) << s.value;
        EXPECT_EQ(filter.lblow(), std::to_string(s.selow));
    }
    // The names carry leading spaces, two for 50 and one for the others shown.
    EXPECT_EQ(weightName(50), "  Dontcare");
    EXPECT_EQ(weightName(250), " Ultra Light");
    EXPECT_EQ(weightName(650), " Demi(Semi)bold");
    EXPECT_EQ(weightName(850), " Ultra(Extra)bold");
    // Resetting the range clears weightChanged.
    filter.btnresetwidthClick();
    EXPECT_FALSE(filter.weightChanged());
}

TEST(FontFilter, SummaryListsExcludedBoxesInWindowOrder) {
    FontFilter filter;
    // With nothing excluded each line reads "None".
    FilterSummary summary = filter.summary();
    EXPECT_EQ(summary.lbexfam, "None");
    EXPECT_EQ(summary.lbexsty, "None");
    EXPECT_EQ(summary.lbextyp, "None");
    EXPECT_EQ(summary.lbweight, "None");

    // The boxes are unchecked out of window order, Decorative before Modern, yet the summary lists
    // Modern first; every name ends with a comma.
    for (const char* name : {"cbdecorative", "cbmodern", "cbtype1", "cbTruetype", "cbRegular"})
        uncheck(filter, name);
    filter.seweightChange(700);
    filter.selowChange(300);
    summary = filter.summary();
    EXPECT_EQ(summary.lbexfam, "Modern,Decorative,");
    EXPECT_EQ(summary.lbexsty, "Regular,");
    EXPECT_EQ(summary.lbextyp, "TrueType (*.ttf),PostScript Type1 (*.pfb),");
    EXPECT_EQ(summary.lbweight, "From 300 to 700");

    // resetAll rechecks every box and resets the range, so the filter counts as inactive again.
    filter.resetAll();
    EXPECT_EQ(filter.summary().lbexfam, "None");
    EXPECT_FALSE(filter.computeFilterActive());
}

TEST(FontFilter, CloseQuestionAndFilterActiveFollowExclusions) {
    FontFilter filter;
    // An empty optional means the window may close without asking.
    EXPECT_FALSE(filter.closeQuestion());
    EXPECT_FALSE(filter.computeFilterActive());

    uncheck(filter, "cbswiss");
    uncheck(filter, "cbscript");
    // The question counts the unchecked boxes, two here.
    EXPECT_EQ(filter.closeQuestion().value_or(""),
              "Font filter is still activated! 2 font fields are excluded from search. Continue?");
    EXPECT_TRUE(filter.computeFilterActive());

    filter.resetAll();
    // A changed range alone still asks, with zero excluded fields and the threshold clause.
    filter.selowChange(100);
    EXPECT_EQ(filter.closeQuestion().value_or(""),
              "Font filter is still activated! 0 font fields are excluded from search and font "
              "weight filter threshold is changed. Continue?");
    EXPECT_TRUE(filter.computeFilterActive());
}

TEST(FontFilter, PagesRefuseToBeLeftWithTheirWholeGroupUnchecked) {
    struct Case {
        FilterGroup group;
        const char* text;
    };
    for (const Case& c :
         {Case{FilterGroup::Family, "Atleast one field MUST be checked! Select one font family "
                                    "and continue."},
          Case{FilterGroup::Style, "Atleast one field MUST be checked! Select one font style and "
                                   "continue."},
          Case{FilterGroup::Type, "Atleast one field MUST be checked! Select one font type and "
                                  "continue."}}) {
        FontFilter filter;
        // Unchecks every box of the group, which the page refuses to leave.
        filter.setGroupChecked(c.group, false);
        EXPECT_EQ(filter.pageRefusal(c.group).value_or(""), c.text);
        // One checked box of the group is enough.
        for (int box = kFilterBoxes.size() - 1; box >= 0; --box)
            if (kFilterBoxes[box].group == c.group) {
                // Rechecks the last box of the group, found by searching kFilterBoxes from the
                // end.
                filter.setChecked(box, true);
                break;
            }
        EXPECT_FALSE(filter.pageRefusal(c.group));
    }
}

TEST(FontFilter, CountTakesRecordsWhoseFileExistsAndThatPass) {
    TempFolder folder;
    const auto existing = folder / "a.ttf";
    glyphscope::testing::writeFile(existing, "font");
    DatabaseFile database(folder / "CBase.DAT");
    FontFilter filter;
    // UnattendedJob is used where no stop or progress needs watching; an empty database counts "0
    // of 0".
    UnattendedJob unattended;
    EXPECT_EQ(calculateNumberOfFonts(filter, database, unattended).text(), "0 of 0");

    CompRecValues passing = record("3", "Swiss", "Regular", "400");
    passing.filePath = existing.string();
    CompRecValues missing = passing;
    missing.filePath = (folder / "gone.ttf").string();
    CompRecValues failing = passing;
    failing.weight = "0";
    // Of the four, the missing file fails on existence and the weight of 0 fails the default range
    // starting at 50, so two pass.
    for (const CompRecValues& r : {passing, missing, failing, passing})
        database.WriteNewCompRec(r);

    // Stops before the record at stopAt is read; records the progress it reports.
    struct Count : JobControl {
        int stopAt = -1;
        long long range = -1;
        std::vector<long long> positions;
        bool stopRequested() const override {
            // True once as many positions have been reported as stopAt; with 2 that is after
            // positions 0 and 1.
            return stopAt >= 0 && std::ssize(positions) >= stopAt;
        }
        void progressRange(long long maximum) override { range = maximum; }
        void progressPosition(long long position) override { positions.push_back(position); }
    };
    Count whole;
    // The text reads passing records of all records read.
    EXPECT_EQ(calculateNumberOfFonts(filter, database, whole).text(), "2 of 4");
    EXPECT_EQ(whole.range, 4);
    // One position per record, counting from 0, within a range equal to the record count.
    EXPECT_EQ(whole.positions, (std::vector<long long>{0, 1, 2, 3}));

    Count stopped;
    stopped.stopAt = 2;
    // Stopping throws OperationAborted instead of returning a partial count, and record 2 is never
    // reported.
    EXPECT_THROW(calculateNumberOfFonts(filter, database, stopped), OperationAborted);
    EXPECT_EQ(stopped.positions, (std::vector<long long>{0, 1}));
}
