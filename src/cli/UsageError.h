#pragma once

#include "engine/common/Messages.h"

#include <stdexcept>
#include <string>

namespace glyphscope::cli {

// A mistake in the command line found after the options were read; main() prints it with a
// pointer to the command's help and exits 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(MessageId id, std::initializer_list<std::string_view> values = {})
        : std::runtime_error(formatMessage(id, values)) {}
    // A refusal the engine worded already.
    explicit UsageError(const std::string& text) : std::runtime_error(text) {}
};

// Parses a whole number in [minimum, maximum] or throws UsageError naming what.
int parseInt(const std::string& text, int minimum, int maximum, const std::string& what);

} // namespace glyphscope::cli
