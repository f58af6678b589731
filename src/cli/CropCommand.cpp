#include "cli/Commands.h"

#include <cstdio>

namespace glyphscope::cli {

int runCrop(const std::vector<std::string>& args) {
    (void)args;
    std::fputs("crop: not built yet\n", stderr);
    return 1;
}

} // namespace glyphscope::cli
