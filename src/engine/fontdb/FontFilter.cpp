/*
 * Holds the state of the filter window, which is one check flag per entry of kFilterBoxes plus a
 * weight range, and applies that state to database records. The slider handlers keep selow at
 * least one step below seweight. The summary and prompt methods turn the same state into labels
 * and questions, and CompareFontFromDatabase reads it to judge one record. calculateNumberOfFonts
 * drives forEachSoundRecord with that test, reports progress to the job, and counts the passing
 * records whose file still exists.
 */
#include "engine/fontdb/FontFilter.h"

#include "engine/common/Messages.h"
#include "engine/fontdb/DatabaseFile.h"
#include "platform/Error.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace glyphscope {

namespace {

// Only text that is wholly a decimal number is accepted. For example, "400" gives 400, while
// "400x" and "" give nullopt.
std::optional<int> parseWeight(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

int clampToSlider(int value, int low, int high) {
    return std::clamp(value, low, high);
}

} // namespace

// The thresholds go by hundreds, so 700 and 799 both give " Bold", and anything from 900 up gives
// the heavy name. The leading blank separates the name from the number in lbHigh.
std::string weightName(int seweight) {
    if (seweight < 100)
        return "  Dontcare";
    if (seweight < 200)
        return " Thin";
    if (seweight < 300)
        return " Ultra Light";
    if (seweight < 400)
        return " Light";
    if (seweight < 500)
        return " Normal(Regular)";
    if (seweight < 600)
        return " Medium";
    if (seweight < 700)
        return " Demi(Semi)bold";
    if (seweight < 800)
        return " Bold";
    if (seweight < 900)
        return " Ultra(Extra)bold";
    return " Black (Heavy)";
}

std::optional<int> FontFilter::boxIndex(const std::string& name) {
    for (std::size_t i = 0; i < kFilterBoxes.size(); ++i)
        if (name == kFilterBoxes[i].name)
            return static_cast<int>(i);
    return std::nullopt;
}

void FontFilter::setGroupChecked(FilterGroup group, bool on) {
    for (std::size_t i = 0; i < kFilterBoxes.size(); ++i)
        if (kFilterBoxes[i].group == group)
            checked_[i] = on;
}

int FontFilter::checkedInGroup(FilterGroup group) const {
    int count = 0;
    for (std::size_t i = 0; i < kFilterBoxes.size(); ++i)
        count += kFilterBoxes[i].group == group && checked_[i];
    return count;
}

int FontFilter::uncheckedCount() const {
    return static_cast<int>(std::count(checked_.begin(), checked_.end(), false));
}

// Example: with selow at 300, a move of the upper bound to 250 is clamped to 250, meets the lower
// bound, and so becomes 350.
void FontFilter::seweightChange(int value) {
    seweight_ = clampToSlider(value, kWeightMin, kWeightMax);
    if (selow_ >= seweight_)
        seweight_ = selow_ + kWeightStep;
}

// Example: with seweight at 400, a move to 500 stays inside 50..950 but crosses the upper bound,
// so selow becomes 350. kLowMax leaves room for one step below kWeightMax.
void FontFilter::selowChange(int value) {
    selow_ = clampToSlider(value, kWeightMin, kLowMax);
    if (selow_ >= seweight_)
        selow_ = seweight_ - kWeightStep;
}

std::string FontFilter::lbHigh() const {
    return std::to_string(seweight_) + weightName(seweight_);
}

std::string FontFilter::lblow() const {
    return std::to_string(selow_);
}

void FontFilter::btnresetwidthClick() {
    seweight_ = kWeightMax;
    selow_ = kWeightMin;
}

// The constructor calls this, so every new filter starts with all boxes checked and the full
// weight range.
void FontFilter::resetAll() {
    checked_.fill(true);
    btnresetwidthClick();
}

bool FontFilter::CompareFontFromDatabase(const CompRecValues& record) const {
    // An empty type becomes "0", which matches no type box's tag, so typeOk stays false.
    const std::string type = record.fontType.empty() ? "0" : record.fontType;
    bool typeOk = false, familyOk = false, styleOk = false;
    // Each flag is set by the box whose tag or caption equals the record's value. A value that no
    // box has leaves its flag false, and the record fails.
    for (std::size_t i = 0; i < kFilterBoxes.size(); ++i) {
        const FilterBox& box = kFilterBoxes[i];
        switch (box.group) {
        case FilterGroup::Type:
            if (std::to_string(box.tag) == type)
                typeOk = checked_[i];
            break;
        case FilterGroup::Family:
            if (record.family == box.caption)
                familyOk = checked_[i];
            break;
        case FilterGroup::Style:
            if (record.style == box.caption)
                styleOk = checked_[i];
            break;
        }
    }
    const std::optional<int> weight = parseWeight(record.weight);
    // A weight of "0", which is written for an unloaded file, always fails because selow is at
    // least 50. A weight of "50" passes only while selow is 50.
    const bool weightOk = weight && selow_ <= *weight && *weight <= seweight_;
    return typeOk && familyOk && styleOk && weightOk;
}

FilterSummary FontFilter::summary() const {
    FilterSummary summary;
    for (std::size_t i = 0; i < kFilterBoxes.size(); ++i) {
        if (checked_[i])
            continue;
        const FilterBox& box = kFilterBoxes[i];
        // Boxes are visited in kFilterBoxes order, so unchecking Swiss and Roman gives
        // "Swiss,Roman,", with the trailing comma kept.
        std::string& label = box.group == FilterGroup::Family  ? summary.lbexfam
                             : box.group == FilterGroup::Style ? summary.lbexsty
                                                               : summary.lbextyp;
        label += box.caption;
        label += ',';
    }
    for (std::string* label : {&summary.lbexfam, &summary.lbexsty, &summary.lbextyp})
        if (label->empty())
            *label = "None";
    summary.lbweight = weightChanged()
                           ? "From " + std::to_string(selow_) + " to " + std::to_string(seweight_)
                           : "None";
    return summary;
}

std::optional<std::string> FontFilter::pageRefusal(FilterGroup group) const {
    // One checked box in the group is enough to let the page be left, and no text is returned
    // then.
    if (checkedInGroup(group) > 0)
        return std::nullopt;
    const char* what = group == FilterGroup::Family  ? "font family"
                       : group == FilterGroup::Style ? "font style"
                                                     : "font type";
    return formatMessage(MessageId::FilterGroupEmpty, {what});
}

std::optional<std::string> FontFilter::closeQuestion() const {
    const int excluded = uncheckedCount();
    if (excluded == 0 && !weightChanged())
        return std::nullopt;
    // The tail ends the sentence of FilterStillActive, and the count covers unchecked boxes across
    // all three groups.
    const char* tail = weightChanged() ? " and font weight filter threshold is changed." : ".";
    return formatMessage(MessageId::FilterStillActive, {std::to_string(excluded), tail});
}

std::string FontCount::text() const {
    return std::to_string(passed) + " of " + std::to_string(tally.sound());
}

FontCount calculateNumberOfFonts(const FontFilter& filter, const DatabaseFile& database,
                                 JobControl& job) {
    const int total = database.recordCount();
    job.progressRange(total);
    // Progress moves about ten times: 2500 records give a step of 250. For fewer than 10 records
    // the step is 1, so i % step never divides by zero.
    const int step = std::max(1, total / 10);
    FontCount count;
    count.tally = forEachSoundRecord(database, [&](int i, const CompRecValues& record) {
        // The stop check runs once per sound record. The exception leaves through
        // forEachSoundRecord, so count is never returned.
        if (job.stopRequested())
            throw OperationAborted();
        if (i % step == 0)
            job.progressPosition(i);
        std::error_code error;
        // The existence check runs only after the filter passes. Its error_code overload makes a
        // path that cannot be checked count as missing rather than throw.
        if (filter.CompareFontFromDatabase(record) &&
            std::filesystem::exists(record.filePath, error))
            ++count.passed;
    });
    return count;
}

} // namespace glyphscope
