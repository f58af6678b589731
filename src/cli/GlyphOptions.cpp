#include "cli/GlyphOptions.h"

#include "platform/Error.h"

namespace glyphscope::cli {

std::set<std::string> glyphFlags() {
    return {"bold", "italic", "to-black"};
}

std::set<std::string> glyphOptions(std::set<std::string> more) {
    more.insert({"codepoint", "mode"});
    return more;
}

CompareSettings compareSettingsFrom(const Arguments& arguments) {
    CompareSettings settings;
    if (!arguments.option("codepoint"))
        throw UsageError("--codepoint is required");
    settings.codepoint = char32_t(arguments.intOption("codepoint", 65, 33, 100000));
    settings.mode = arguments.intOption("mode", 1, 1, 7);
    settings.threshold = arguments.intOption("threshold", 80, 50, 100);
    settings.bold = arguments.flag("bold");
    settings.italic = arguments.flag("italic");
    settings.toBlackApplied = arguments.flag("to-black");
    return settings;
}

CandidateFace::CandidateFace(FontRegistry& registry, const Arguments& arguments) {
    const std::optional<std::string> file = arguments.option("font");
    const std::optional<std::string> face = arguments.option("face");
    if (file.has_value() == face.has_value())
        throw UsageError("give either --font FILE or --face NAME");
    if (face) {
        name_ = *face;
        return;
    }
    loaded_ = std::make_unique<LoadedFont>(registry, fontResourceSpec(*file));
    if (!loaded_->loaded())
        throw Error(ErrorKind::Decode, "The font file " + *file + " cannot be loaded.");
    GetFontNameFromFile(registry, *file, name_);
}

} // namespace glyphscope::cli
