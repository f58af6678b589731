// glyphscope-cli render: the comparison bitmap a candidate face gives for a sample of a size.

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/GlyphOptions.h"
#include "imaging/BmpWriter.h"
#include "matching/GlyphComparer.h"
#include "platform/FontRegistry.h"

#include <cstdio>

namespace glyphscope::cli {

namespace {

// "WxH" with both sides 1..1000.
std::pair<int, int> sampleSize(const std::string& text) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        throw UsageError("--sample wants WIDTHxHEIGHT, not '" + text + "'");
    return {parseInt(text.substr(0, x), 1, 1000, "sample width"),
            parseInt(text.substr(x + 1), 1, 1000, "sample height")};
}

} // namespace

int runRender(const std::vector<std::string>& args) {
    const Arguments arguments(args, glyphFlags(), glyphOptions({"font", "face", "sample"}));
    if (arguments.positional().size() != 1)
        throw UsageError("one output file is needed");
    const std::optional<std::string> sample = arguments.option("sample");
    if (!sample)
        throw UsageError("--sample WIDTHxHEIGHT is required");
    const auto [width, height] = sampleSize(*sample);
    const CompareSettings settings = compareSettingsFrom(arguments);

    FontRegistry registry;
    const CandidateFace face(registry, arguments);
    GlyphComparer comparer(registry);
    // Only the sample's size matters to the drawing; its pixels are not read.
    comparer.comparefontandimage(Bitmap(width, height), settings, face.name());
    const Bitmap& result = comparer.compareBitmap();
    saveBmp(result, arguments.positional().front());
    std::printf("face: %s\nbitmap: %dx%d\n", face.name().c_str(), result.width(), result.height());
    return 0;
}

} // namespace glyphscope::cli
