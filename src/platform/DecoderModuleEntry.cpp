/*
 * Holds the module side of the decoder boundary. decode maps each ModulePicture to Qt's image
 * reader under a format name (BMP, GIF, ICO) or to a metafile drawer (WMF, EMF).
 * glyphscope_decode_picture wraps that call and turns a thrown error into fields of the caller's
 * result. On success only result->image is written; on failure errorKind, message and failed are
 * set instead.
 */
#include "platform/DecoderModule.h"
#include "platform/ModuleDecoders.h"

#include <exception>

using namespace glyphscope;

namespace {

DecodedImage decode(const std::string& path, ModulePicture picture) {
    switch (picture) {
    case ModulePicture::Bmp:
        return readWithQtImageReader(path, "bmp");
    case ModulePicture::Gif:
        return readWithQtImageReader(path, "gif");
    case ModulePicture::Ico:
        return readWithQtImageReader(path, "ico");
    case ModulePicture::Wmf:
        return drawWindowsMetafile(path);
    case ModulePicture::Emf:
        return drawEnhancedMetafile(path);
    }
    // This is reached only for a value outside the enum's named kinds, since every named case
    // returns.
    throw Error(ErrorKind::Unsupported, "Cannot read \"" + path + "\": unknown picture kind");
}

} // namespace

// No exception crosses into the program that loaded the module: every failure comes back as a
// result.
extern "C" __attribute__((visibility("default"))) void
glyphscope_decode_picture(const char* path, ModulePicture picture,
                          ModuleDecodeResult* result) noexcept {
    try {
        // The C string converts to std::string for decode. The early return leaves failed false.
        result->image = decode(path, picture);
        return;
    } catch (const Error& error) {
        result->errorKind = error.kind();
        result->message = error.what();
    } catch (const std::exception& error) {
        result->errorKind = ErrorKind::Decode;
        result->message = "Cannot read the picture \"" + std::string(path) + "\": " + error.what();
    }
    // This is reached only from the two catch blocks.
    result->failed = true;
}
