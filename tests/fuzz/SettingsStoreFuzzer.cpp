// Feeds arbitrary bytes to the settings store as glyphscope.ini. A load must keep the file byte
// for byte, and a value written must read back the same, also after the text is saved and
// loaded again; nothing else may change.

#include "MemoryFile.h"
#include "platform/SettingsStore.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using glyphscope::SettingsStore;
    static glyphscope::fuzzing::MemoryFile file("settings-input");
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    SettingsStore store(file.write(data, size));
    store.load();
    check(store.text() == input);

    (void)store.readBool("GSSettings", "cbminimize_Checked", false);
    const int width = store.readInteger("ImageForm", "Wizard_Width", 0);
    const std::string folder = store.readString("ImageForm", "imagedlg_InitialDir", "none");

    store.writeInteger("ImageForm", "Wizard_Width", width + (width < 1 << 30 ? 1 : -1));
    store.writeBool("New Section", "cbcheckshow_Checked", true);
    const std::string text = store.text();
    file.write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    SettingsStore reloaded(store.file());
    reloaded.load();
    check(reloaded.text() == text);
    check(reloaded.readInteger("ImageForm", "Wizard_Width", 0) ==
          width + (width < 1 << 30 ? 1 : -1));
    check(reloaded.readBool("New Section", "cbcheckshow_Checked", false));
    check(reloaded.readString("ImageForm", "imagedlg_InitialDir", "none") == folder);
    return 0;
}
