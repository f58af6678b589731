// For programs that compile the decoder module's sources in (the image-loader fuzzer, whose
// decoders must be instrumented with it): the entry point without loading anything.

#include "platform/DecoderModule.h"

extern "C" void glyphscope_decode_picture(const char* path, glyphscope::ModulePicture picture,
                                          glyphscope::ModuleDecodeResult* result) noexcept;

namespace glyphscope {

DecoderModuleEntry decoderModuleEntry(std::string&) {
    return glyphscope_decode_picture;
}

} // namespace glyphscope
