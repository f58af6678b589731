#include "app/StartupFolders.h"

#include "engine/fontdb/DatabaseFile.h"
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
    try {
        return std::make_unique<DatabaseFile>(paths::databaseFile());
    } catch (const Error&) {
        // A database the user may only read (a shared or read-only copy) can still be searched.
        if (!std::filesystem::exists(paths::databaseFile(), error))
            throw;
        return std::make_unique<DatabaseFile>(paths::databaseFile(), DatabaseAccess::ReadOnly);
    }
}

void provideSampleImages() {
    namespace fs = std::filesystem;
    const fs::path shipped = paths::shippedSamplesFolder();
    const fs::path samples = paths::samplesFolder();
    std::error_code error;
    if (fs::exists(samples, error) || !fs::is_directory(shipped, error))
        return;
    // A copy that fails leaves the folder as far as it came; the menu still opens it.
    fs::create_directories(samples.parent_path(), error);
    fs::copy(shipped, samples, fs::copy_options::recursive, error);
}

} // namespace glyphscope
