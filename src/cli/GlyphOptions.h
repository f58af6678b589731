#pragma once

// What the render and compare commands share: the drawing settings of their command lines and
// the candidate face, a font file loaded privately or a face by name.

#include "engine/fontfiles/FontFiles.h"
#include "engine/matching/GlyphComparer.h"
#include "platform/FontRegistry.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

namespace glyphscope::cli {

struct GlyphOptions {
    CompareSettings settings;
    int codepoint = 65;
    std::string fontFile; // --font FILE
    std::string faceName; // --face NAME
};

// --codepoint (33..100000, required), --mode (1..7), --bold, --italic, --to-black, and the
// face options --font FILE (and --face NAME when faceByName).
void addGlyphOptions(CLI::App& command, GlyphOptions& options, bool faceByName);
// --threshold (50..100).
void addThresholdOption(CLI::App& command, GlyphOptions& options);
// The settings with the codepoint read.
CompareSettings compareSettingsFrom(const GlyphOptions& options);

// The face to draw in: --font FILE loads the file privately for the lifetime of this object
// and names it as the matching run does; --face NAME is taken as it is.
class CandidateFace {
public:
    CandidateFace(FontRegistry& registry, const GlyphOptions& options);
    const std::string& name() const { return name_; }

private:
    std::unique_ptr<LoadedFont> loaded_;
    std::string name_;
};

} // namespace glyphscope::cli
