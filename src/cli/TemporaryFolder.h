#pragma once

#include <filesystem>
#include <string>

namespace glyphscope::cli {

// A fresh folder under the temporary folder, removed with everything in it on destruction.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace glyphscope::cli
