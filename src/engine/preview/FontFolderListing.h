#pragma once

// The font files of a folder, as the "Fonts Preview" listings fill the preview list.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace glyphscope {

// Appends to List the full path of every font file a matching run takes (".TTF", ".OTF",
// ".TTC", ".PFM") in Path, and in its subfolders when SubDirFlag is set, in listing order;
// appends each folder that held at least one to dirlist once. betweenFolders runs after each
// folder, so that a window can stay responsive during a long walk; it may throw
// OperationAborted to stop, which keeps what was listed so far. A walk never crosses into
// another mount nor follows links to folders.
void ScanDirectoryfolder(const std::filesystem::path& Path, std::vector<std::string>& List,
                         std::vector<std::string>& dirlist, bool SubDirFlag,
                         const std::function<void()>& betweenFolders = {});

} // namespace glyphscope
