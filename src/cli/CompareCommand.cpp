// glyphscope-cli compare: one candidate font file measured against a sample picture.

#include "cli/Commands.h"
#include "cli/GlyphOptions.h"
#include "engine/common/MessageError.h"
#include "engine/common/PathRefusal.h"
#include "engine/imaging/ImageLoader.h"
#include "engine/matching/GlyphComparer.h"
#include "platform/Error.h"
#include "platform/FontRegistry.h"

#include <cstdio>

namespace glyphscope::cli {

namespace {

// The glyph options shared by the subcommands, plus the sample path. CLI11 fills them while
// parsing, before the callback runs.
struct CompareOptions : GlyphOptions {
    std::string samplePath;
};

// The sample is checked and loaded before the font registry is built, so a bad path or an empty
// picture fails first. A run that does not throw always exits 0, whether or not the font matched;
// the verdict is only in the printed text.
int runCompare(const CompareOptions& options) {
    const CompareSettings settings = compareSettingsFrom(options);
    const std::string& samplePath = options.samplePath;
    if (const auto refusal = pathRefusal(samplePath, PathUse::File))
        throw Error(ErrorKind::Io, *refusal);
    const Bitmap sample = LoadImageAsBitmap(samplePath);
    if (sample.empty())
        throw messageError(ErrorKind::InvalidArgument, MessageId::InvalidSample);

    FontRegistry registry;
    const CandidateFace face(registry, options);
    GlyphComparer comparer(registry);
    const CompareResult result = comparer.comparefontandimage(sample, settings, face.name());
    std::printf("face: %s\n%.2f %s\n", face.name().c_str(), result.percentage,
                result.matched ? "match" : "no match");
    return 0;
}

} // namespace

void addCompareCommand(CLI::App& program, int& exitCode) {
    CLI::App* command =
        program.add_subcommand("compare", "Measure one font file against a sample picture");
    // The options sit in a shared_ptr held by the callback, because CLI11 writes into them after
    // this function has returned.
    auto options = std::make_shared<CompareOptions>();
    command->add_option("SAMPLE", options->samplePath, "the sample picture")->required();
    addGlyphOptions(*command, *options, false);
    addThresholdOption(*command, *options);
    // exitCode is captured by reference, so the caller's int must outlive the parse.
    command->callback([options, &exitCode] { exitCode = runCompare(*options); });
}

} // namespace glyphscope::cli
