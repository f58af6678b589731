#include "cli/UsageError.h"

#include <charconv>

namespace glyphscope::cli {

int parseInt(const std::string& text, int minimum, int maximum, const std::string& what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < minimum ||
        value > maximum)
        throw UsageError(what + " must be a whole number from " + std::to_string(minimum) + " to " +
                         std::to_string(maximum) + ", not '" + text + "'");
    return value;
}

} // namespace glyphscope::cli
