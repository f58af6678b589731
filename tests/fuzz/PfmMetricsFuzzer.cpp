// Feeds arbitrary bytes to the reader of Type 1 metrics (".PFM") headers: it must never read
// outside them, whatever offsets they claim.

#include "platform/PfmMetrics.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto metrics = glyphscope::parsePfmMetrics(std::span<const unsigned char>(data, size));
    if (metrics && metrics->faceName.size() > 4 * size)
        __builtin_trap(); // at most one UTF-8 sequence per byte read
    return 0;
}
