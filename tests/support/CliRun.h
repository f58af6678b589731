#pragma once

// Runs glyphscope-cli (its path is GLYPHSCOPE_CLI, set by the test's CMake) as a separate
// process, as a user's shell would, and collects what it printed.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace glyphscope::testing {

struct CliRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// A word quoted for the shell.
inline std::string quoted(const std::string& word) {
    return "'" + word + "'";
}

// Runs "glyphscope-cli <arguments>"; arguments are shell words, quote paths with quoted().
inline CliRun runCli(const std::string& arguments) {
    const std::string command = quoted(GLYPHSCOPE_CLI) + " " + arguments + " 2>&1";
    CliRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer;
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace glyphscope::testing
