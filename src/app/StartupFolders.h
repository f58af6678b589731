#pragma once

#include <memory>

namespace glyphscope {

class DatabaseFile;

// Creates the data folder's "Data" folder with every missing parent and opens CBase.DAT in
// it for reading and writing, creating it empty when it is missing. Throws Error(Io) with the
// system's text when the folder or the file cannot be made or opened.
std::unique_ptr<DatabaseFile> openStartupDatabase();

} // namespace glyphscope
