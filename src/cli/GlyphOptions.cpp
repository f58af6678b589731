/*
 * Registers the drawing options that the render and compare commands share, turns the parsed
 * values into comparison settings, and resolves the candidate face. addGlyphOptions and
 * addThresholdOption bind parsed values straight into a GlyphOptions, so the caller must keep that
 * object alive until parsing ends. compareSettingsFrom and CandidateFace read the object
 * afterwards. CandidateFace either keeps a face name as given, or loads a font file through the
 * registry and reads the name from that file.
 */
#include "cli/GlyphOptions.h"

#include "cli/UsageError.h"
#include "engine/common/MessageError.h"
#include "engine/common/PathRefusal.h"
#include "platform/Error.h"

namespace glyphscope::cli {

void addGlyphOptions(CLI::App& command, GlyphOptions& options, bool faceByName) {
    // The code is bound as an int and range-checked here. compareSettingsFrom converts it to
    // char32_t later, so a code outside 33..100000 never reaches the settings.
    command.add_option("--codepoint", options.codepoint, "code of the character to draw")
        ->required()
        ->check(CLI::Range(33, 100000));
    command.add_option("--mode", options.settings.mode, "speed mode")
        ->check(CLI::Range(1, 7))
        ->capture_default_str();
    command.add_flag("--bold", options.settings.bold, "draw bold");
    command.add_flag("--italic", options.settings.italic, "draw italic");
    command.add_flag("--to-black", options.settings.toBlackApplied,
                     "the sample was made with \"To Black\"");
    CLI::Option* font = command.add_option("--font", options.fontFile, "a font file to draw in");
    // With faceByName, --face is offered and cannot be combined with --font, but the parser does
    // not require either of them, so CandidateFace checks that exactly one was given. Without
    // faceByName, --font is mandatory.
    if (faceByName)
        command.add_option("--face", options.faceName, "an installed face to draw in")
            ->excludes(font);
    else
        font->required();
}

void addThresholdOption(CLI::App& command, GlyphOptions& options) {
    command.add_option("--threshold", options.settings.threshold, "matching percentage threshold")
        ->check(CLI::Range(50, 100))
        ->capture_default_str();
}

CompareSettings compareSettingsFrom(const GlyphOptions& options) {
    CompareSettings settings = options.settings;
    settings.codepoint = char32_t(options.codepoint);
    return settings;
}

CandidateFace::CandidateFace(FontRegistry& registry, const GlyphOptions& options) {
    // Throws when both or neither of the font file and the face name are set. For example, --font
    // a.ttf --face Arial fails, and so does giving neither.
    if (options.fontFile.empty() == options.faceName.empty())
        throw UsageError(MessageId::FontOrFace);
    if (!options.faceName.empty()) {
        name_ = options.faceName;
        return;
    }
    if (const auto refusal = pathRefusal(options.fontFile, PathUse::File))
        throw Error(ErrorKind::Io, *refusal);
    // The LoadedFont is held in loaded_, so the private load lasts as long as this object. A file
    // that loads but is not a font ends with a decode error that names the path.
    loaded_ = std::make_unique<LoadedFont>(registry, fontResourceSpec(options.fontFile));
    if (!loaded_->loaded())
        throw messageError(ErrorKind::Decode, MessageId::NotAFontFile, {options.fontFile});
    GetFontNameFromFile(registry, options.fontFile, name_);
}

} // namespace glyphscope::cli
