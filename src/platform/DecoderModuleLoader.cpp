#include "platform/DecoderModule.h"

#include <cstddef>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace glyphscope {
namespace {

struct LoadedModule {
    DecoderModuleEntry entry = nullptr;
    std::string why;
};

// The folders the dynamic loader searches for the program's own libraries (its run path among
// them, $ORIGIN expanded), in its order.
std::vector<std::string> programLibraryFolders() {
    std::vector<std::string> folders;
    void* program = ::dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size;
    if (!program || ::dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0)
        return folders;
    std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    *info = size;
    if (::dlinfo(program, RTLD_DI_SERINFO, info) != 0)
        return folders;
    for (unsigned i = 0; i < info->dls_cnt; ++i)
        if (const char* name = info->dls_serpath[i].dls_name; name && *name)
            folders.emplace_back(name);
    return folders;
}

LoadedModule loadModule() {
    LoadedModule loaded;
    // By name, the loader searches the run path of the code that calls it: the program's.
    // A program whose dlopen() is intercepted (the sanitizers' runtime) is searched from the
    // interceptor's library instead, so the program's own folders are tried by full path next.
    // The module stays loaded for the life of the process: Qt keeps state (the application
    // object, image plugins) that its code set up.
    void* handle = ::dlopen(kDecoderModuleFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        loaded.why = reason ? reason : "not found";
        for (const std::string& folder : programLibraryFolders())
            if ((handle =
                     ::dlopen((folder + "/" + kDecoderModuleFile).c_str(), RTLD_NOW | RTLD_LOCAL)))
                break;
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
