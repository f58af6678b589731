#pragma once

// The inside of FontRegistry, shared with the text renderer of the same layer.

#include "platform/FontFace.h"
#include "platform/FontRegistry.h"
#include "platform/FreeTypeLibrary.h"
#include "platform/InstalledFonts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glyphscope {

// A face that a name resolves to: its facts, and where to get the open FreeType face.
struct FaceChoice {
    const FaceFacts* facts = nullptr;
    FontFace* privateFace = nullptr; // set for a private face, which is open already
    std::size_t installedIndex = 0;  // the installed face otherwise, opened on first use
};

struct FontRegistry::Impl {
    struct PrivateFace {
        FaceFacts facts;
        std::string familyKey; // faceNameKey of the family and full names
        std::string fullKey;
        std::unique_ptr<FontFace> face;
        bool namedInstance = false; // a named instance of the variable face before it
    };
    struct Resource {
        std::string spec;
        std::string description;
        std::vector<PrivateFace> faces;
        long facesInFile = 0; // more than faces.size() when a collection was cut
    };

    FreeTypeLibrary library;
    std::vector<Resource> resources; // in the order they were added
    // Changes whenever the set of private faces changes, so that users can tell when what
    // they resolved a name to may be gone.
    std::uint64_t revision = 0;

    // The faces enumerated under name: private ones, most recently added first, then the
    // installed ones.
    std::vector<FaceChoice> facesNamed(std::string_view name);
    // The faces a drawing with that name chooses from: the private faces of that name when
    // there are any (a private font shadows installed ones of the same name), else the
    // installed ones, else (when fallBack) the faces of the default sans family.
    std::vector<FaceChoice> renderCandidates(std::string_view name, bool fallBack = true);
    FontFace* open(const FaceChoice& choice);

    const InstalledFonts& installed();
    void closeInstalledFaces();

private:
    void appendPrivate(std::string_view key, std::vector<FaceChoice>& out);
    void appendInstalled(std::string_view name, std::vector<FaceChoice>& out);

    std::shared_ptr<const InstalledFonts> installed_; // read on first need
    std::vector<std::unique_ptr<FontFace>> installedFaces_;
};

} // namespace glyphscope
