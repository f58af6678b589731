#pragma once

#include "engine/imaging/CroppedCharacters.h"

#include <string_view>

namespace glyphscope {

class SettingsStore;

inline constexpr std::string_view kGSSettingsSection = "GSSettings";

// The ten options of the settings dialog, as stored between runs.
struct GSSettingsValues {
    bool cbminimize = true; // "Minimize to systray"
    int rgresize = 0;       // sample box: 70 x 70, 80 x 80, 90 x 80, 100 x 80
    int rgcapture = 0;      // 0 rectangle, 1 free hand
    bool cbotf = true;
    bool cbps = true;
    bool cbttc = true;
    bool cbfon = false;
    bool cberror = false;
    int sepercentage = 90; // highlight threshold, 50..100
    bool cbtitle = true;

    bool operator==(const GSSettingsValues&) const = default;
};

// The sample box that rgresize selects.
SampleBox sampleBoxSize(const GSSettingsValues& values);

// Missing or unreadable keys give the defaults above; numbers are held to their control's
// range.
GSSettingsValues readGSSettings(const SettingsStore& store);
void writeGSSettings(SettingsStore& store, const GSSettingsValues& values);

} // namespace glyphscope
