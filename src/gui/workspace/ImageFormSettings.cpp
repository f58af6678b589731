/*
 * Persists the main window's settings in the ImageForm section. Tables of string and integer keys
 * with pointers to ImageFormSettings members drive most reads and writes, and
 * readImageFormSettings visits the keys in the order writeImageFormSettings writes them. Reading
 * overwrites only fields whose keys are present, so the caller starts from a filled struct such as
 * defaultImageFormSettings gives. Window placement is stored as comma-separated quadruples, read
 * back by parseFourIntegers.
 */
#include "gui/workspace/ImageFormSettings.h"

#include "platform/SettingsStore.h"

#include <algorithm>

namespace glyphscope {

namespace {

struct StringKey {
    const char* key;
    std::string ImageFormSettings::*field;
};
// Integer keys carry an inclusive range that is applied on read only.
struct IntegerKey {
    const char* key;
    int ImageFormSettings::*field;
    int low, high;
};

// In the order the keys are written.
constexpr StringKey kDialogFolders[] = {
    {"imagedlg_InitialDir", &ImageFormSettings::imagedlgInitialDir},
    {"dlgsavemodified_InitialDir", &ImageFormSettings::dlgsavemodifiedInitialDir},
};
constexpr StringKey kBrowseFolders[] = {
    {"dlgsearchfolder_Directory", &ImageFormSettings::dlgsearchfolderDirectory},
    {"dlgbrowsecopy_Directory", &ImageFormSettings::dlgbrowsecopyDirectory},
};
constexpr StringKey kPreviewFolders[] = {
    {"dlgsearchfolder_RootDirectory", &ImageFormSettings::dlgsearchfolderRootDirectory},
    {"browsefonts_Directory", &ImageFormSettings::browsefontsDirectory},
};
constexpr IntegerKey kCodepoint = {"secodepoint_Value", &ImageFormSettings::secodepoint, 33,
                                   100000};
constexpr IntegerKey kWizardWidth = {"Wizard_Width", &ImageFormSettings::wizardWidth, 0, 1 << 20};
constexpr IntegerKey kRunControls[] = {
    {"sepercentage_Value", &ImageFormSettings::sepercentage, 50, 100},
    {"sespeed_Value", &ImageFormSettings::sespeed, 1, 7},
};
// Only col1..col5 have keys; a previewColumns above 5 has no stored button.
constexpr int kStoredColumnButtons = 5;

template <std::size_t N>
void readStrings(const SettingsStore& store, ImageFormSettings& settings,
                 const StringKey (&keys)[N]) {
    for (const StringKey& k : keys)
        settings.*k.field = store.readString(kImageFormSection, k.key, settings.*k.field);
}

// The current value is the fallback for a missing key, then the result is clamped; e.g. a stored
// speed of 9 becomes 7 and 0 becomes 1.
void readInteger(const SettingsStore& store, ImageFormSettings& settings, const IntegerKey& k) {
    const int value = store.readInteger(kImageFormSection, k.key, settings.*k.field);
    settings.*k.field = std::clamp(value, k.low, k.high);
}

template <std::size_t N>
void writeStrings(SettingsStore& store, const ImageFormSettings& settings,
                  const StringKey (&keys)[N]) {
    for (const StringKey& k : keys)
        store.writeString(kImageFormSection, k.key, settings.*k.field);
}

// Button 3 gives "col3_Down".
std::string columnKey(int button) {
    return "col" + std::to_string(button) + "_Down";
}

// NormPos decides everything: if it is missing or not exactly four integers, settings.placement is
// left untouched and the other placement keys are not read. Otherwise the record starts from
// WindowPlacement defaults, so a missing MinMaxPos stays all -1.
void readPlacement(const SettingsStore& store, ImageFormSettings& settings) {
    const auto normPos = parseFourIntegers(store.readString(kImageFormSection, "NormPos", ""));
    if (!normPos)
        return;
    WindowPlacement placement;
    placement.normPos = *normPos;
    placement.showCmd = store.readInteger(kImageFormSection, "ShowCmd", placement.showCmd);
    placement.flags = store.readInteger(kImageFormSection, "Flags", placement.flags);
    placement.pixelsPerInch =
        store.readInteger(kImageFormSection, "PixelsPerInch", placement.pixelsPerInch);
    placement.minMaxPos = parseFourIntegers(store.readString(kImageFormSection, "MinMaxPos", ""))
                              .value_or(placement.minMaxPos);
    settings.placement = placement;
}

// NormPos is written last, after the keys that readPlacement reads only once NormPos parses.
void writePlacement(SettingsStore& store, const WindowPlacement& placement) {
    store.writeInteger(kImageFormSection, "ShowCmd", placement.showCmd);
    store.writeInteger(kImageFormSection, "Flags", placement.flags);
    store.writeInteger(kImageFormSection, "PixelsPerInch", placement.pixelsPerInch);
    store.writeString(kImageFormSection, "MinMaxPos", formatFourIntegers(placement.minMaxPos));
    store.writeString(kImageFormSection, "NormPos", formatFourIntegers(placement.normPos));
}

} // namespace

// E.g. {10, 20, 800, 600} gives "10,20,800,600" with no spaces.
std::string formatFourIntegers(const std::array<int, 4>& values) {
    return std::to_string(values[0]) + "," + std::to_string(values[1]) + "," +
           std::to_string(values[2]) + "," + std::to_string(values[3]);
}

// Each of the first three fields must end at a comma and the fourth must reach the end. "1,2,3"
// fails at the third field for lack of a comma, "1,2,3,4,5" fails at the fourth because a comma
// follows it, and an empty text fails at once.
std::optional<std::array<int, 4>> parseFourIntegers(std::string_view text) {
    std::array<int, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto comma = text.find(',');
        if ((comma == std::string_view::npos) != (i == values.size() - 1))
            return std::nullopt;
        // With no comma, substr takes the whole remaining text as the last field.
        const auto value = SettingsStore::parseInteger(text.substr(0, comma));
        if (!value)
            return std::nullopt;
        values[i] = *value;
        // Skips past the comma, or empties the text after the last field.
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    }
    return values;
}

// Only the two image-dialog folders and the search folder differ from the struct's defaults.
ImageFormSettings defaultImageFormSettings(const std::string& samplesFolder,
                                           const std::string& systemFontsFolder) {
    ImageFormSettings settings;
    settings.imagedlgInitialDir = samplesFolder;
    settings.dlgsavemodifiedInitialDir = samplesFolder;
    settings.dlgsearchfolderDirectory = systemFontsFolder;
    return settings;
}

void readImageFormSettings(const SettingsStore& store, ImageFormSettings& settings) {
    readPlacement(store, settings);
    readStrings(store, settings, kDialogFolders);
    readInteger(store, settings, kCodepoint);
    readStrings(store, settings, kBrowseFolders);
    readInteger(store, settings, kWizardWidth);
    settings.cbcheckshow =
        store.readBool(kImageFormSection, "cbcheckshow_Checked", settings.cbcheckshow);
    settings.cbrefine = store.readBool(kImageFormSection, "cbrefine_Checked", settings.cbrefine);
    settings.cbsubfolders =
        store.readBool(kImageFormSection, "cbsubfolders_Checked", settings.cbsubfolders);
    readStrings(store, settings, kPreviewFolders);
    settings.mnsubdirs = store.readBool(kImageFormSection, "mnsubdirs_Checked", settings.mnsubdirs);
    // Grouped buttons: pressing one releases the others, releasing the pressed one is refused.
    int down = settings.previewColumns;
    // Each key read as down replaces the previous choice, so with col2 and col4 down the result is
    // 4; with none down, the prior value stays.
    for (int button = 1; button <= kStoredColumnButtons; ++button)
        if (store.readBool(kImageFormSection, columnKey(button), false))
            down = button;
    // A prior value of 6..8 with no stored button down becomes 1.
    settings.previewColumns = down > kStoredColumnButtons ? 1 : down;
    for (const IntegerKey& k : kRunControls)
        readInteger(store, settings, k);
}

void writeImageFormSettings(SettingsStore& store, const ImageFormSettings& settings) {
    store.writeInteger(kImageFormSection, "FormVersion", 0);
    // Without a placement, no placement keys are written.
    if (settings.placement)
        writePlacement(store, *settings.placement);
    writeStrings(store, settings, kDialogFolders);
    // Codepoint and width are written directly, unclamped.
    store.writeInteger(kImageFormSection, kCodepoint.key, settings.*kCodepoint.field);
    writeStrings(store, settings, kBrowseFolders);
    store.writeInteger(kImageFormSection, kWizardWidth.key, settings.*kWizardWidth.field);
    store.writeBool(kImageFormSection, "cbcheckshow_Checked", settings.cbcheckshow);
    // Written only when unchecked: a settings file of a program without the check box reads
    // and writes back as it was, and its absence means the default, checked.
    if (!settings.cbrefine)
        store.writeBool(kImageFormSection, "cbrefine_Checked", false);
    if (settings.cbsubfolders) // likewise: absent means the default, unchecked
        store.writeBool(kImageFormSection, "cbsubfolders_Checked", true);
    writeStrings(store, settings, kPreviewFolders);
    store.writeBool(kImageFormSection, "mnsubdirs_Checked", settings.mnsubdirs);
    // Exactly one of the five keys is written true when previewColumns is 1..5; for 6..8 all five
    // are written false.
    for (int button = 1; button <= kStoredColumnButtons; ++button)
        store.writeBool(kImageFormSection, columnKey(button), settings.previewColumns == button);
    for (const IntegerKey& k : kRunControls)
        store.writeInteger(kImageFormSection, k.key, settings.*k.field);
}

} // namespace glyphscope
