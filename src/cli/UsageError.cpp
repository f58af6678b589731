/*
 * Parses a whole number with std::from_chars and turns any failure into a UsageError.
 */
#include "cli/UsageError.h"

#include <charconv>

namespace glyphscope::cli {

int parseInt(const std::string& text, int minimum, int maximum, const std::string& what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Every character must be used: "12a", "", " 5" and "+5" fail, as does an overflow or a value
    // outside [minimum, maximum].
    if (error != std::errc() || end != text.data() + text.size() || value < minimum ||
        value > maximum)
        throw UsageError(MessageId::NotAWholeNumber,
                         {what, std::to_string(minimum), std::to_string(maximum), text});
    return value;
}

} // namespace glyphscope::cli
