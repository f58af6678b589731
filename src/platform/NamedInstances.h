#pragma once

// The named instances of a variable font ("Black", "Condensed Light" ...), each opened as a
// face of its own so that it can be drawn and named apart from the font's default instance.

#include "platform/FontFace.h"
#include "platform/FontRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace glyphscope {

struct OpenedInstance {
    std::unique_ptr<FontFace> face;
    // The default instance's facts with the instance's style (its subfamily name), full name
    // (the family, a blank and the style) and weight (its "wght" coordinate, when it has one).
    FaceFacts facts;
};

// The named instances of the open face of the file at path, at most limit of them: not the
// one at the default coordinates (the face itself draws it), nor one without a style name.
// Empty for a face that is not variable.
std::vector<OpenedInstance> openNamedInstances(FT_Library library, const std::string& path,
                                               FT_Face face, const FaceFacts& defaultFacts,
                                               int limit);

} // namespace glyphscope
