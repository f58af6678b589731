#pragma once

#include <string>
#include <vector>

namespace glyphscope::cli {

// One subcommand of glyphscope-cli: gets its arguments (without the command name) and returns
// the process exit code. Usage errors print a message to stderr and return 2.
using CommandFunction = int (*)(const std::vector<std::string>& args);

struct Command {
    const char* name;
    const char* usage; // one line shown by "glyphscope-cli help"
    CommandFunction run;
};

// Subcommands, each in a file of its own (CropCommand.cpp, ...).
int runCrop(const std::vector<std::string>& args);

} // namespace glyphscope::cli
