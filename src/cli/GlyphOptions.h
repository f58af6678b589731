#pragma once

// What the render and compare commands share: the drawing settings of their command lines and
// the candidate face, a font file loaded privately or a face by name.

#include "cli/Arguments.h"
#include "matching/FontFiles.h"
#include "matching/GlyphComparer.h"
#include "platform/FontRegistry.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace glyphscope::cli {

// The flags and options the drawing settings are read from; more adds a command's own.
std::set<std::string> glyphFlags();
std::set<std::string> glyphOptions(std::set<std::string> more);

// --codepoint (33..100000, required), --mode (1..7), --bold, --italic, --to-black,
// --threshold (50..100).
CompareSettings compareSettingsFrom(const Arguments& arguments);

// The face to draw in: --font FILE loads the file privately for the lifetime of this object
// and names it as the matching run does; --face NAME is taken as it is.
class CandidateFace {
public:
    CandidateFace(FontRegistry& registry, const Arguments& arguments);
    const std::string& name() const { return name_; }

private:
    std::unique_ptr<LoadedFont> loaded_;
    std::string name_;
};

} // namespace glyphscope::cli
