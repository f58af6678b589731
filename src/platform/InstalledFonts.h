#pragma once

#include "platform/FontRegistry.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace glyphscope {

// One face of an installed font file.
struct InstalledFace {
    FaceFacts facts;
    std::string path;
    long index = 0;
    int version = 0;             // the font's version as fontconfig reads it (16.16 fixed point)
    bool namedInstances = false; // a variable face with named instances ("Black", ...)
};

// The installed faces that fontconfig lists, with the facts FreeType reads from them. The list
// is read once per process on first use and never changes afterwards, so every registry (and
// every thread) shares it.
class InstalledFonts {
public:
    static std::shared_ptr<const InstalledFonts> system();

    const std::vector<InstalledFace>& faces() const { return faces_; }
    // Indexes of the faces whose family or full name is name (case-insensitive); the faces of
    // a family come regular first, then by distance from the regular weight, italics last, and
    // of two files with one family and style the newer version first (fontconfig's choice).
    const std::vector<std::size_t>& facesNamed(std::string_view name) const;
    // The face fontconfig picks for the generic family "sans-serif", if it is installed.
    std::optional<std::size_t> defaultSansFace() const { return defaultSans_; }
    // Every family name once, sorted without regard to case.
    const std::vector<std::string>& families() const { return families_; }

private:
    InstalledFonts() = default;
    void load();

    std::vector<InstalledFace> faces_;
    std::unordered_map<std::string, std::vector<std::size_t>> byName_;
    std::vector<std::string> families_;
    std::optional<std::size_t> defaultSans_;
};

} // namespace glyphscope
