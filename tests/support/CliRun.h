#pragma once

// Runs glyphscope-cli (its path is GLYPHSCOPE_CLI, set by the test's CMake) as a separate
// process, as a user's shell would, and collects what it printed.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace glyphscope::testing {

struct CliRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together (runCliApart: stdout alone)
    std::string errors; // runCliApart: stderr
};

// A word quoted for the shell.
inline std::string quoted(const std::string& word) {
    return "'" + word + "'";
}

// Runs "<command>" through the shell, its output read from a pipe.
inline CliRun runShell(const std::string& command) {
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

// Runs "glyphscope-cli <arguments>"; arguments are shell words, quote paths with quoted().
inline CliRun runCli(const std::string& arguments) {
    return runShell(quoted(GLYPHSCOPE_CLI) + " " + arguments + " 2>&1");
}

// The same with stderr kept apart from stdout, for a test of what goes to which.
inline CliRun runCliApart(const std::string& arguments) {
    char errors[] = "/tmp/glyphscope-cli-stderr-XXXXXX";
    const int fd = ::mkstemp(errors);
    if (fd < 0)
        return {};
    ::close(fd);
    CliRun run = runShell(quoted(GLYPHSCOPE_CLI) + " " + arguments + " 2>" + quoted(errors));
    std::ifstream in(errors, std::ios::binary);
    run.errors.assign(std::istreambuf_iterator<char>(in), {});
    ::unlink(errors);
    return run;
}

} // namespace glyphscope::testing
