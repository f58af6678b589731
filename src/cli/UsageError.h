#pragma once

#include <stdexcept>
#include <string>

namespace glyphscope::cli {

// A mistake in the command line found after the options were read; main() prints it with a
// pointer to the command's help and exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a whole number in [minimum, maximum] or throws UsageError naming what.
int parseInt(const std::string& text, int minimum, int maximum, const std::string& what);

} // namespace glyphscope::cli
