#pragma once

// The subcommands of glyphscope-cli. Each adds itself to the program with its options (CLI11
// prints their --help) and, when it is the one chosen, runs from its callback and leaves the
// process exit code in exitCode. A mistake found after the options were read is a UsageError.

#include "cli/UsageError.h"

#include <CLI/CLI.hpp>

namespace glyphscope::cli {

// Subcommands, each in a file of its own (CropCommand.cpp, ...).
void addCropCommand(CLI::App& program, int& exitCode);
void addIdentifyCommand(CLI::App& program, int& exitCode);
void addFontInfoCommand(CLI::App& program, int& exitCode);
void addDbCommand(CLI::App& program, int& exitCode);
void addRenderCommand(CLI::App& program, int& exitCode);
void addCompareCommand(CLI::App& program, int& exitCode);
void addIndexCommand(CLI::App& program, int& exitCode);

} // namespace glyphscope::cli
