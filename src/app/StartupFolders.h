#pragma once

#include <memory>

namespace glyphscope {

class DatabaseFile;

// Creates the data folder's "Data" folder with every missing parent and opens CBase.DAT in
// it for reading and writing, creating it empty when it is missing. Throws Error(Io) with the
// system's text when the folder or the file cannot be made or opened.
std::unique_ptr<DatabaseFile> openStartupDatabase();

// Gives a user without a samples folder the sample pictures an installed program ships, so that
// "Sample images" has them; a user's own samples folder is never touched.
void provideSampleImages();

} // namespace glyphscope
