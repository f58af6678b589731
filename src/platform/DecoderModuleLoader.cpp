#include "platform/DecoderModule.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace glyphscope {
namespace {

struct LoadedModule {
    DecoderModuleEntry entry = nullptr;
    std::string why;
};

// Where the module is: in the build tree's lib folder for a program run where it was built,
// else in lib/glyphscope beside the installed program's bin folder.
std::filesystem::path modulePath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path buildFolder = GLYPHSCOPE_BUILD_DIR;
    const bool inBuildFolder =
        std::mismatch(buildFolder.begin(), buildFolder.end(), program.begin(), program.end())
            .first == buildFolder.end();
    if (error || inBuildFolder)
        return std::filesystem::path(GLYPHSCOPE_MODULE_BUILD_DIR) / kDecoderModuleFile;
    return program.parent_path() / GLYPHSCOPE_BIN_TO_MODULES / kDecoderModuleFile;
}

LoadedModule loadModule() {
    LoadedModule loaded;
    // By full path, so that the programs need no run path. The module stays loaded for the
    // life of the process: Qt keeps state (the application object, image plugins) that its
    // code set up.
    const std::filesystem::path path = modulePath();
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        loaded.why = reason ? reason : path.string() + " cannot be opened";
    }
    if (handle)
        loaded.entry = reinterpret_cast<DecoderModuleEntry>(::dlsym(handle, kDecoderModuleEntry));
    if (handle && !loaded.entry) {
        const char* reason = ::dlerror();
        loaded.why = reason ? reason : "no entry point";
    }
    return loaded;
}

} // namespace

DecoderModuleEntry decoderModuleEntry(std::string& why) {
    static const LoadedModule module = loadModule();
    why = module.why;
    return module.entry;
}

} // namespace glyphscope
