#pragma once

// Which files the database takes, and the record made for one font file.

#include "engine/fontdb/CompRec.h"
#include "engine/fontdb/DatabaseBuildView.h"

#include <cstdint>
#include <string>

namespace glyphscope {

class FontRegistry;

// A full build's candidate: ".TTF" always; ".TTC", ".PFM", ".OTF" when their option is on;
// ".FON" when cbfon is on and its attributes are exactly archive (not read-only, not hidden).
bool isBuildCandidate(const std::string& name, std::uint32_t attributes,
                      const DatabaseBuildSettings& settings);
// An add's candidate: every kind, ".FON" only with attributes exactly archive.
bool isAddCandidate(const std::string& name, std::uint32_t attributes);

// How the face name is taken from the loaded font's description.
enum class FaceNaming {
    // A full build: the first face of a collection; every name cut to 31 characters when it
    // has 32 or more; a raster name cut before its point sizes.
    FullBuild,
    // An add: the description whole; a collection takes the name its file renders under
    // when one is found.
    Add,
};

// The record of one font file: loads it privately, reads its face name, type (7 for a
// collection), weight, family and style, and unloads it. A file that cannot be loaded, or
// whose face name comes out empty, gets a record with its path, an empty face name,
// "Dontcare", "Regular", type "0" and weight "0", so it is counted but never passes the
// filter.
CompRecValues describeFontFile(FontRegistry& registry, const std::string& path, FaceNaming naming);

} // namespace glyphscope
