/*
 * Derives every per-user and system location from XDG variables, HOME, TMPDIR,
 * GLYPHSCOPE_FONTS_DIR and /proc/self/exe. It only composes paths and never creates or checks
 * them.
 */
#include "platform/Paths.h"

#include <cstdlib>

namespace glyphscope::paths {
namespace fs = std::filesystem;

namespace {

// $name when set and not empty, else $HOME/fallback.
fs::path xdgFolder(const char* name, const char* fallback) {
    // An empty variable counts as unset, as XDG expects.
    if (const char* value = std::getenv(name); value && *value)
        return value;
    const char* home = std::getenv("HOME");
    // Without HOME the fallback hangs off the root, for example "/.local/share".
    return fs::path(home && *home ? home : "/") / fallback;
}

} // namespace

fs::path dataFolder() {
    return xdgFolder("XDG_DATA_HOME", ".local/share") / "Corvane" / "Glyphscope";
}
fs::path databaseFolder() {
    return dataFolder() / "Data";
}
fs::path databaseFile() {
    return databaseFolder() / "CBase.DAT";
}
fs::path samplesFolder() {
    return dataFolder() / "samples";
}
fs::path shippedSamplesFolder() {
    // lexically_normal folds the "..": an executable folder of /usr/bin gives
    // /usr/share/glyphscope/samples.
    return (executableFolder() / ".." / "share" / "glyphscope" / "samples").lexically_normal();
}
fs::path settingsFile() {
    return dataFolder() / "glyphscope.ini";
}

fs::path sampleTextStore() {
    return xdgFolder("XDG_CONFIG_HOME", ".config") / "Corvane" / "Glyphscope4.conf";
}

fs::path cacheFolder() {
    return xdgFolder("XDG_CACHE_HOME", ".cache") / "glyphscope";
}

fs::path tempFolder() {
    if (const char* value = std::getenv("TMPDIR"); value && *value)
        return value;
    return "/tmp";
}

fs::path croppedFolder() {
    return tempFolder() / "Qelt_Cropped_3";
}

fs::path executableFolder() {
    std::error_code error;
    // /proc/self/exe is the Linux link to the running binary; if it cannot be read, the working
    // folder stands in, and paths built from it then depend on where the program was started.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : exe.parent_path();
}

fs::path interruptedBuildMarker() {
    return dataFolder() / "lastreadeddatabasefile.log";
}
fs::path problemFontsFolder() {
    return dataFolder() / "Problem Fonts";
}

fs::path systemFontsFolder() {
    // A non-empty variable replaces the default folder, with nothing checked.
    if (const char* value = std::getenv("GLYPHSCOPE_FONTS_DIR"); value && *value)
        return value;
    return "/usr/share/fonts";
}

} // namespace glyphscope::paths
