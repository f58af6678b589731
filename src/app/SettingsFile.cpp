/*
 * Gives the windows two ways into the settings file. readSettingsFile quietly falls back to an
 * empty store when loading throws. updateSettingsFile loads, lets the caller change the store and
 * saves, showing any Error in a message box.
 */
#include "app/SettingsFile.h"

#include "gui/widgets/MessageBoxes.h"
#include "platform/Error.h"
#include "platform/Paths.h"

namespace glyphscope {

SettingsStore readSettingsFile() {
    SettingsStore store(paths::settingsFile());
    try {
        store.load();
    } catch (const Error&) {
        // A new store replaces the partly loaded one, so nothing from a failed load is kept.
        return SettingsStore(paths::settingsFile());
    }
    return store;
}

void updateSettingsFile(const std::function<void(SettingsStore&)>& write, QWidget* parent) {
    SettingsStore store(paths::settingsFile());
    try {
        // If load throws, write and save are skipped, so a file that cannot be read is not
        // overwritten.
        store.load();
        write(store);
        store.save();
    } catch (const Error& error) {
        showError(parent, QString::fromStdString(error.what()));
    }
}

} // namespace glyphscope
