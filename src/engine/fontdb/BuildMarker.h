#pragma once

// Recovery after a build that died inside a font file: the marker file naming the file being
// examined, the "Problem Fonts" folder, and the recovery window's texts.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glyphscope {

// Captions and hints of the recovery window ("Database error"); its messages are in the
// message table.
namespace recoverytext {
inline constexpr const char* kCaption = "Database error";
// Why a build stops dead on this system: a damaged font file that brought the font library or
// the program down while it was read (there is no memory protection that closes programs here).
inline constexpr const char* kExplanation =
    "            Glyphscope has stopped working during last attempt to create a database. "
    "A font file it was reading at that moment is probably damaged: reading it brought the "
    "program down. Delete the file, or move it out of the folders the database is built from, "
    "before building the database again.";
inline constexpr const char* kLastScanned = "Last scanned file when an error occurred:";
inline constexpr const char* kViewButton = "View file";
inline constexpr const char* kViewHint = "View file with default Font viewr (if possible)";
inline constexpr const char* kDeleteButton = "Delete file";
inline constexpr const char* kDeleteHint = "Delete file permanently";
inline constexpr const char* kMoveButton = "Move ";
inline constexpr const char* kMoveHint =
    "Move file to \"Problem Fonts\" folder within  application folder.";
} // namespace recoverytext

// Replaces the marker's content with one line, fontPath followed by CR LF. Throws
// Error(ErrorKind::Io) when the marker cannot be written.
void writeInterruptedBuildMarker(const std::filesystem::path& marker, const std::string& fontPath);
// Removes the marker; true when it is gone afterwards (also when it never existed).
bool deleteInterruptedBuildMarker(const std::filesystem::path& marker);
// The marker's lines (without line ends) when it exists, nullopt when it does not. Throws
// Error(ErrorKind::Io) when it exists but cannot be read.
std::optional<std::vector<std::string>>
readInterruptedBuildMarker(const std::filesystem::path& marker);
// What the recovery window shows as the recorded file: the first line, or
// "No invalid file recorded!" for a marker without lines.
std::string recordedFontPath(const std::vector<std::string>& markerLines);

// Deletes a font file; false when it does not exist or cannot be deleted.
bool deleteFontFile(const std::filesystem::path& file);
// Moves file into problemFolder (created with its parents when missing), replacing a file of
// the same name there; works across file systems. False when file does not exist or cannot
// be moved.
bool MoveToProblemFonts(const std::filesystem::path& file,
                        const std::filesystem::path& problemFolder);

} // namespace glyphscope
