// glyphscope-cli crop IMAGE OUTDIR [--to-black]: cuts a picture into character files the way
// "Crop Chars" does and lists the files written.

#include "cli/Commands.h"
#include "engine/common/PathRefusal.h"
#include "engine/imaging/AspectFit.h"
#include "engine/imaging/CroppedCharacters.h"
#include "engine/imaging/GreyConversions.h"
#include "engine/imaging/ImageLoader.h"

#include <cstdio>

namespace glyphscope::cli {

namespace {

struct CropOptions {
    std::string image;
    std::string outputFolder;
    bool toBlack = false;
};

int runCrop(const CropOptions& options) {
    const std::string& image = options.image;
    const std::string& outputFolder = options.outputFolder;

    // The loader stands a red cross in for a missing file, which suits the window; here the
    // user must hear that the file is not there, or what it is instead.
    if (const auto refusal = pathRefusal(image, PathUse::File)) {
        std::fprintf(stderr, "glyphscope-cli crop: %s\n", refusal->c_str());
        return 1;
    }

    Bitmap picture = LoadImageAsBitmap(image);
    if (options.toBlack)
        NonWhiteToBlack(picture);
    if (picture.empty())
        return 0;
    // As in the window, the picture is redrawn at its own size as 24-bit before cutting.
    picture = DisplayAspectBitmap(picture, picture.width(), picture.height());
    for (const CroppedFile& file : SaveCroppedCharacters(picture, outputFolder, "imgmod"))
        std::printf("%s\t%d\t%d\n", file.name.c_str(), file.width, file.height);
    return 0;
}

} // namespace

void addCropCommand(CLI::App& program, int& exitCode) {
    CLI::App* command = program.add_subcommand(
        "crop", "Cut a picture into character files as \"Crop Chars\" does and list them");
    auto options = std::make_shared<CropOptions>();
    command->add_option("IMAGE", options->image, "the picture")->required();
    command->add_option("OUTDIR", options->outputFolder, "the folder the characters go to")
        ->required();
    command->add_flag("--to-black", options->toBlack, "turn every pixel that is not white black");
    command->callback([options, &exitCode] { exitCode = runCrop(*options); });
}

} // namespace glyphscope::cli
