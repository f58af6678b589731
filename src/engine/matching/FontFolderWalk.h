#pragma once

// The font files of a "Folders" search: those of one folder, or of its whole tree.

#include "engine/common/UnreadableFolders.h"

#include <functional>
#include <string>

namespace glyphscope {

// Calls visit(path) for every font file of a run (".TTF", ".OTF", ".TTC", ".PFM") in folder and,
// with includeSubfolders, below it, subfolders first met first walked; beforeFolder runs before
// a subfolder is entered, so that the walk can be stopped there by throwing. Links to folders are
// followed, but every folder is walked once however many paths lead to it (its device and inode
// are kept), so a link loop cannot trap the walk. A folder that cannot be read is passed over and
// noted in *unreadable when that is given.
void walkFontFolder(const std::string& folder, bool includeSubfolders,
                    const std::function<void()>& beforeFolder,
                    const std::function<void(const std::string&)>& visit,
                    UnreadableFolders* unreadable = nullptr);

} // namespace glyphscope
