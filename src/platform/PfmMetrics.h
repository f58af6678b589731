#pragma once

#include <optional>
#include <span>
#include <string>

namespace glyphscope {

// What the Windows metrics file (".PFM") of a Type 1 font says about the face: the system
// enumerates the font under these values rather than those of the outline file.
struct PfmMetrics {
    std::string faceName; // dfFace, UTF-8; empty when the file names none
    int weight = 400;
    bool italic = false;
    int charset = 0;
    int pitchAndFamily = 0;
};

// Reads the header of a ".PFM" file; nullopt when the file cannot be read or is too short to
// hold the header.
std::optional<PfmMetrics> readPfmMetrics(const std::string& path);
// The same for the bytes of a metrics file; every offset is checked against their size.
std::optional<PfmMetrics> parsePfmMetrics(std::span<const unsigned char> bytes);

} // namespace glyphscope
