#pragma once

// A folder of copies of Debian's DejaVu and Liberation files, and the cache folder pointed at a
// temporary folder of its own, so that no test reads or writes the user's index.

#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace glyphscope::testing {

class IndexFixture : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder :
             {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2"})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                std::filesystem::copy_file(entry.path(), fonts.path() / entry.path().filename());
        if (const char* value = std::getenv("XDG_CACHE_HOME"))
            savedCache_ = value;
        ::setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
    }
    void TearDown() override {
        if (savedCache_)
            ::setenv("XDG_CACHE_HOME", savedCache_->c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
    }

    std::string font(const std::string& name) const { return fonts.file(name); }

    TempFolder fonts;
    TempFolder cache;

private:
    std::optional<std::string> savedCache_;
};

} // namespace glyphscope::testing
