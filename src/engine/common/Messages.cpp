/*
 * Fills a message's numbered placeholders in one left-to-right pass, copying every other character
 * unchanged.
 */
#include "engine/common/Messages.h"

namespace glyphscope {

std::string fillPlaceholders(std::string_view text, std::span<const std::string_view> values) {
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only '%' followed by 1 to 9 counts, so "%0" and a trailing '%' are copied. "%1 and %2
        // more" with {"3", "4"} gives "3 and 4 more"; with only {"3"} it gives "3 and %2 more".
        const bool placeholder =
            text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        const std::size_t index = placeholder ? std::size_t(text[i + 1] - '1') : 0;
        if (!placeholder || index >= values.size()) {
            filled += text[i];
            continue;
        }
        filled += values[index];
        // Steps past the digit already used, so the loop resumes right after the placeholder.
        ++i; // the digit
    }
    return filled;
}

} // namespace glyphscope
