// glyphscope-cli crop IMAGE OUTDIR [--to-black]: cuts a picture into character files the way
// "Crop Chars" does and lists the files written.

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "imaging/AspectFit.h"
#include "imaging/CroppedCharacters.h"
#include "imaging/GreyConversions.h"
#include "imaging/ImageLoader.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace glyphscope::cli {

int runCrop(const std::vector<std::string>& args) {
    const Arguments arguments(args, {"to-black"}, {});
    if (arguments.positional().size() != 2)
        throw UsageError("expected an image file and an output folder");
    const std::string& image = arguments.positional()[0];
    const std::string& outputFolder = arguments.positional()[1];

    // The loader stands a red cross in for a missing file, which suits the window; here the
    // user must hear that the file is not there.
    std::error_code error;
    if (!std::filesystem::is_regular_file(image, error)) {
        std::fprintf(stderr, "glyphscope-cli crop: %s: no such image file\n", image.c_str());
        return 1;
    }

    Bitmap picture = LoadImageAsBitmap(image);
    if (arguments.flag("to-black"))
        NonWhiteToBlack(picture);
    if (picture.empty())
        return 0;
    // As in the window, the picture is redrawn at its own size as 24-bit before cutting.
    picture = DisplayAspectBitmap(picture, picture.width(), picture.height());
    for (const CroppedFile& file : SaveCroppedCharacters(picture, outputFolder, "imgmod"))
        std::printf("%s\t%d\t%d\n", file.name.c_str(), file.width, file.height);
    return 0;
}

} // namespace glyphscope::cli
