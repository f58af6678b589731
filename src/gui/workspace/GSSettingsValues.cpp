/*
 * Reads and writes the settings dialog's values in the GSSettings section through tables of key
 * names and pointers to members, so both directions use the same names in the same order. Reading
 * starts from the struct's defaults and passes each field's current value as the store's fallback;
 * writing puts FormVersion 0 before the option keys.
 */
#include "gui/workspace/GSSettingsValues.h"

#include "platform/SettingsStore.h"

#include <algorithm>

namespace glyphscope {

SampleBox sampleBoxSize(const GSSettingsValues& values) {
    return sampleBoxFor(values.rgresize);
}

namespace {

// A stored name paired with the bool field it fills.
struct BoolKey {
    const char* key;
    bool GSSettingsValues::*field;
};
// Integer fields also carry the inclusive range their read value is clamped to.
struct IntegerKey {
    const char* key;
    int GSSettingsValues::*field;
    int low, high;
};

// The dialog's stored properties, "control.Property" kept as "control_Property", in the
// order they are written after "FormVersion".
constexpr BoolKey kMinimize = {"cbminimize_Checked", &GSSettingsValues::cbminimize};
constexpr IntegerKey kChoices[] = {
    {"rgresize_ItemIndex", &GSSettingsValues::rgresize, 0, 3},
    {"rgcapture_ItemIndex", &GSSettingsValues::rgcapture, 0, 1},
};
constexpr BoolKey kDatabaseOptions[] = {
    {"cbotf_Checked", &GSSettingsValues::cbotf},     {"cbps_Checked", &GSSettingsValues::cbps},
    {"cbttc_Checked", &GSSettingsValues::cbttc},     {"cbfon_Checked", &GSSettingsValues::cbfon},
    {"cberror_Checked", &GSSettingsValues::cberror},
};
constexpr IntegerKey kPercentage = {"sepercentage_Value", &GSSettingsValues::sepercentage, 50, 100};
constexpr BoolKey kTitle = {"cbtitle_Checked", &GSSettingsValues::cbtitle};

void read(const SettingsStore& store, GSSettingsValues& values, const BoolKey& k) {
    values.*k.field = store.readBool(kGSSettingsSection, k.key, values.*k.field);
}

void read(const SettingsStore& store, GSSettingsValues& values, const IntegerKey& k) {
    // Example: a stored sepercentage of 120 reads as 100 and 30 reads as 50; write does no
    // clamping.
    const int value = store.readInteger(kGSSettingsSection, k.key, values.*k.field);
    values.*k.field = std::clamp(value, k.low, k.high);
}

void write(SettingsStore& store, const GSSettingsValues& values, const BoolKey& k) {
    store.writeBool(kGSSettingsSection, k.key, values.*k.field);
}

void write(SettingsStore& store, const GSSettingsValues& values, const IntegerKey& k) {
    store.writeInteger(kGSSettingsSection, k.key, values.*k.field);
}

} // namespace

GSSettingsValues readGSSettings(const SettingsStore& store) {
    GSSettingsValues values;
    read(store, values, kMinimize);
    for (const IntegerKey& k : kChoices)
        read(store, values, k);
    for (const BoolKey& k : kDatabaseOptions)
        read(store, values, k);
    read(store, values, kPercentage);
    read(store, values, kTitle);
    return values;
}

void writeGSSettings(SettingsStore& store, const GSSettingsValues& values) {
    store.writeInteger(kGSSettingsSection, "FormVersion", 0);
    write(store, values, kMinimize);
    for (const IntegerKey& k : kChoices)
        write(store, values, k);
    for (const BoolKey& k : kDatabaseOptions)
        write(store, values, k);
    write(store, values, kPercentage);
    write(store, values, kTitle);
}

} // namespace glyphscope
