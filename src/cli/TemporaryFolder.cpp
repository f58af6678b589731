/*
 * Creates a uniquely named folder under the temporary folder with mkdtemp, and removes it with all
 * its contents in the destructor.
 */
#include "cli/TemporaryFolder.h"

#include "platform/Error.h"
#include "platform/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace glyphscope::cli {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::string pattern = (paths::tempFolder() / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so pattern then holds the created path. On
    // failure, the errno text is thrown.
    if (!::mkdtemp(pattern.data()))
        throw Error(ErrorKind::Io, "Cannot create a temporary folder in " +
                                       paths::tempFolder().string() + ": " + std::strerror(errno));
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The error_code form keeps the destructor from throwing.
    std::filesystem::remove_all(path_, ignored);
}

} // namespace glyphscope::cli
