/*
 * Sends each picture format to its decoder: PNG and JPEG to their own, BMP to the plain reader
 * first, and GIF, ICO, other BMPs and both metafile kinds to the decoder module, whose failures
 * are raised as Error.
 */
#include "platform/ImageDecoder.h"

#include "platform/BmpDecoder.h"
#include "platform/DecoderModule.h"
#include "platform/Error.h"
#include "platform/JpegDecoder.h"
#include "platform/PngDecoder.h"

#include <optional>
#include <utility>

namespace glyphscope {
namespace {

// Decodes through the decoder module; `noun` names the kind of file in the error when the
// module cannot be loaded.
DecodedImage decodeInModule(const std::string& path, ModulePicture picture, const char* noun) {
    std::string why;
    // The reason in why is used only when the module cannot be loaded, and the error then names
    // the module's file and that reason.
    const DecoderModuleEntry entry = decoderModuleEntry(why);
    if (!entry)
        throw Error(ErrorKind::Decode, std::string("Cannot read the ") + noun + " \"" + path +
                                           "\": the decoder module " + kDecoderModuleFile +
                                           " cannot be loaded: " + why);
    ModuleDecodeResult result;
    entry(path.c_str(), picture, &result);
    // The module's failure comes back in the result, and its kind and message are raised here as
    // they are.
    if (result.failed)
        throw Error(result.errorKind, result.message);
    return std::move(result.image);
}

} // namespace

DecodedImage decodeRasterImage(const std::string& path, RasterFormat format) {
    switch (format) {
    case RasterFormat::Png:
        return decodePng(path);
    case RasterFormat::Jpeg:
        return decodeJpeg(path);
    case RasterFormat::Bmp:
        // A BMP the plain reader returns nothing for goes on to the module, but only after
        // refuseBmpLargerThanItsFile has run on it.
        if (std::optional<DecodedImage> plain = decodePlainBmp(path))
            return std::move(*plain);
        refuseBmpLargerThanItsFile(path);
        return decodeInModule(path, ModulePicture::Bmp, "image");
    case RasterFormat::Gif:
        return decodeInModule(path, ModulePicture::Gif, "image");
    case RasterFormat::Ico:
        return decodeInModule(path, ModulePicture::Ico, "image");
    }
    // Reached only for a format value outside the enumerators, such as one cast from an integer.
    throw Error(ErrorKind::Unsupported, "Cannot read the image \"" + path + "\"");
}

DecodedImage decodeWindowsMetafile(const std::string& path) {
    return decodeInModule(path, ModulePicture::Wmf, "metafile");
}

DecodedImage decodeEnhancedMetafile(const std::string& path) {
    return decodeInModule(path, ModulePicture::Emf, "metafile");
}

} // namespace glyphscope
