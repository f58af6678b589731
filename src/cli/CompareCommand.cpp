// glyphscope-cli compare: one candidate font file measured against a sample picture.

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/GlyphOptions.h"
#include "imaging/ImageLoader.h"
#include "matching/GlyphComparer.h"
#include "platform/Error.h"
#include "platform/FontRegistry.h"

#include <cstdio>
#include <filesystem>

namespace glyphscope::cli {

int runCompare(const std::vector<std::string>& args) {
    const Arguments arguments(args, glyphFlags(), glyphOptions({"font", "threshold"}));
    if (arguments.positional().size() != 1)
        throw UsageError("one sample picture is needed");
    if (!arguments.option("font"))
        throw UsageError("--font FILE is required");
    const CompareSettings settings = compareSettingsFrom(arguments);

    const std::string& samplePath = arguments.positional().front();
    if (!std::filesystem::is_regular_file(samplePath))
        throw Error(ErrorKind::Io, "Cannot open " + samplePath + ".");
    const Bitmap sample = LoadImageAsBitmap(samplePath);
    if (sample.empty())
        throw Error(ErrorKind::InvalidArgument,
                    "Invalid sample image! Cannot be used for matching.");

    FontRegistry registry;
    const CandidateFace face(registry, arguments);
    GlyphComparer comparer(registry);
    const CompareResult result = comparer.comparefontandimage(sample, settings, face.name());
    std::printf("face: %s\n%.2f %s\n", face.name().c_str(), result.percentage,
                result.matched ? "match" : "no match");
    return 0;
}

} // namespace glyphscope::cli
