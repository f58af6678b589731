#pragma once

#include <string>
#include <vector>

namespace glyphscope::cli {

// One subcommand of glyphscope-cli: gets its arguments (without the command name) and returns
// the process exit code. Commands parse their words with cli/Arguments.h and throw
// UsageError for a mistake in them: main() prints it with the usage line and exits 2.
using CommandFunction = int (*)(const std::vector<std::string>& args);

struct Command {
    const char* name;
    const char* usage; // one line shown by "glyphscope-cli help"
    CommandFunction run;
};

// Subcommands, each in a file of its own (CropCommand.cpp, ...).
int runCrop(const std::vector<std::string>& args);
int runIdentify(const std::vector<std::string>& args);
int runFontInfo(const std::vector<std::string>& args);
int runDb(const std::vector<std::string>& args);
int runRender(const std::vector<std::string>& args);
int runCompare(const std::vector<std::string>& args);

} // namespace glyphscope::cli
