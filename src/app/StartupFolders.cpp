#include "app/StartupFolders.h"

#include "fontdb/DatabaseFile.h"
#include "platform/Error.h"
#include "platform/Paths.h"

#include <filesystem>

namespace glyphscope {

std::unique_ptr<DatabaseFile> openStartupDatabase() {
    const std::filesystem::path folder = paths::databaseFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw Error(ErrorKind::Io, folder.string() + ": " + error.message());
    return std::make_unique<DatabaseFile>(paths::databaseFile());
}

} // namespace glyphscope
