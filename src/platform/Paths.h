#pragma once

#include <filesystem>

namespace glyphscope::paths {

// The per-user data folder, "<XDG_DATA_HOME or ~/.local/share>/Corvane/Glyphscope". Every
// per-user path is built from it; nothing here creates folders.
std::filesystem::path dataFolder();
std::filesystem::path databaseFolder(); // <data>/Data
std::filesystem::path databaseFile();   // <data>/Data/CBase.DAT
std::filesystem::path samplesFolder();  // <data>/samples
// The sample pictures an installed program ships: <prefix>/share/glyphscope/samples beside the
// <prefix>/bin the program runs from.
std::filesystem::path shippedSamplesFolder();
std::filesystem::path settingsFile(); // <data>/glyphscope.ini

// "<XDG_CONFIG_HOME or ~/.config>/Corvane/Glyphscope4.conf": holds the sample text.
std::filesystem::path sampleTextStore();

// "<XDG_CACHE_HOME or ~/.cache>/glyphscope": what can be made again from the fonts (the glyph
// index of installed fonts and of font folders).
std::filesystem::path cacheFolder();

// The temporary folder ($TMPDIR, else /tmp) and the cropped-character folder inside it.
std::filesystem::path tempFolder();
std::filesystem::path croppedFolder();

// The folder of the running executable (read only: the shipped samples are found from it).
std::filesystem::path executableFolder();

// The interrupted-build marker and the folder broken fonts are moved to: per-user state, so
// in the data folder (a program never writes beside its executable).
std::filesystem::path interruptedBuildMarker(); // <data>/lastreadeddatabasefile.log
std::filesystem::path problemFontsFolder();     // <data>/Problem Fonts

// The system fonts folder: $GLYPHSCOPE_FONTS_DIR, else /usr/share/fonts.
std::filesystem::path systemFontsFolder();

} // namespace glyphscope::paths
