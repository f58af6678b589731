#include "platform/DecoderModule.h"

#include <dlfcn.h>

namespace glyphscope {
namespace {

struct LoadedModule {
    DecoderModuleEntry entry = nullptr;
    std::string why;
};

LoadedModule loadModule() {
    LoadedModule loaded;
    // Kept loaded for the life of the process: Qt keeps state (the application object, image
    // plugins) that the module's code set up.
    void* handle = ::dlopen(kDecoderModuleFile, RTLD_NOW | RTLD_LOCAL);
    if (handle)
        loaded.entry = reinterpret_cast<DecoderModuleEntry>(::dlsym(handle, kDecoderModuleEntry));
    if (!loaded.entry) {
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
