#pragma once

// The decoders that need Qt, libwmf or libemf2svg (BMP, GIF and ICO through Qt's image
// readers, WMF and EMF drawn through SVG) live in a module of their own, libglyphscope_decoders,
// loaded the first time such a picture is opened: a program that never opens one (the
// command-line tool on a PNG or JPEG) does not load and bind those libraries at start.
// This is the one entry point between the platform layer and that module.

#include "platform/Error.h"
#include "platform/ImageDecoder.h"

#include <string>

namespace glyphscope {

enum class ModulePicture { Bmp, Gif, Ico, Wmf, Emf };

// What the module hands back: the picture, or the kind and message of the error it met.
struct ModuleDecodeResult {
    DecodedImage image;
    bool failed = false;
    ErrorKind errorKind = ErrorKind::Decode;
    std::string message;
};

// Decodes the file at `path` as `picture` into `result`; never throws.
using DecoderModuleEntry = void (*)(const char* path, ModulePicture picture,
                                    ModuleDecodeResult* result);

inline constexpr char kDecoderModuleFile[] = "libglyphscope_decoders.so";
inline constexpr char kDecoderModuleEntry[] = "glyphscope_decode_picture";

// The module's entry point, the module loaded on the first call (by its full path: beside the
// installed program, or in the build tree for a program run there); nullptr with the loader's
// reason in `why` when it cannot be loaded.
DecoderModuleEntry decoderModuleEntry(std::string& why);

} // namespace glyphscope
