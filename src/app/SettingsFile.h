#pragma once

#include "platform/SettingsStore.h"

#include <functional>

class QWidget;

namespace glyphscope {

// The settings file "glyphscope.ini" of the data folder as the windows use it.

// Its current content; a file that is missing or cannot be read gives an empty store, so
// every value keeps its default. Nothing is reported.
SettingsStore readSettingsFile();

// Reads the file afresh, lets write change its section and saves it. A failure (the file
// cannot be read or written) is shown in a message box over parent with the system's text;
// the old file then stays as it was.
void updateSettingsFile(const std::function<void(SettingsStore&)>& write, QWidget* parent);

} // namespace glyphscope
