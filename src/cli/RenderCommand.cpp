// glyphscope-cli render: the comparison bitmap a candidate face gives for a sample of a size.

#include "cli/Commands.h"
#include "cli/GlyphOptions.h"
#include "engine/imaging/BmpWriter.h"
#include "engine/matching/GlyphComparer.h"
#include "platform/FontRegistry.h"

#include <cstdio>

namespace glyphscope::cli {

namespace {

// "WxH" with both sides 1..1000.
std::pair<int, int> sampleSize(const std::string& text) {
    // Either case of x is accepted, and the first one found splits the text. So "10x20x3" leaves
    // "20x3" as the height, which parseInt rejects.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        throw UsageError(MessageId::SampleSizeForm, {text});
    // Each side must be a whole number from 1 to 1000; for example, "0x5" fails on the width.
    return {parseInt(text.substr(0, x), 1, 1000, "sample width"),
            parseInt(text.substr(x + 1), 1, 1000, "sample height")};
}

// The shared glyph options plus the two settings that only render uses.
struct RenderOptions : GlyphOptions {
    std::string sampleSize;
    std::string outputPath;
};

int runRender(const RenderOptions& options) {
    const auto [width, height] = sampleSize(options.sampleSize);
    const CompareSettings settings = compareSettingsFrom(options);

    FontRegistry registry;
    // The candidate face is chosen from the glyph options through the registry. The comparer draws
    // with that face's name.
    const CandidateFace face(registry, options);
    GlyphComparer comparer(registry);
    // Only the sample's size matters to the drawing; its pixels are not read.
    comparer.comparefontandimage(Bitmap(width, height), settings, face.name());
    // This is only valid after comparefontandimage has drawn it.
    const Bitmap& result = comparer.compareBitmap();
    saveBmp(result, options.outputPath);
    // This reports the size of the bitmap that was drawn, not the size given by --sample.
    std::printf("face: %s\nbitmap: %dx%d\n", face.name().c_str(), result.width(), result.height());
    return 0;
}

} // namespace

void addRenderCommand(CLI::App& program, int& exitCode) {
    CLI::App* command = program.add_subcommand(
        "render", "Write the comparison bitmap a face gives for a sample of a size");
    auto options = std::make_shared<RenderOptions>();
    command->add_option("OUT", options->outputPath, "the BMP file written")->required();
    command->add_option("--sample", options->sampleSize, "the sample's size, WIDTHxHEIGHT")
        ->required();
    addGlyphOptions(*command, *options, true);
    // The command's exit code goes through the reference that main returns.
    command->callback([options, &exitCode] { exitCode = runRender(*options); });
}

} // namespace glyphscope::cli
