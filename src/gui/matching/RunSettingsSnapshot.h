#pragma once

#include "engine/search/SearchRequest.h"

#include <mutex>

namespace glyphscope {

// The Run page's search settings as a search's thread reads them: the page writes them whenever
// one of its controls changes, the search reads them for every candidate it hands out, so a
// change made during a search reaches the candidates that follow.
class RunSettingsSnapshot : public SearchSettingsSource {
public:
    void set(const SearchSettings& settings, char32_t codepoint) {
        const std::lock_guard lock(mutex_);
        settings_ = settings;
        codepoint_ = codepoint;
    }
    SearchSettings current() const override {
        const std::lock_guard lock(mutex_);
        return settings_;
    }
    // A character cleared while a search goes on leaves the search its own.
    char32_t codepoint(char32_t requested) const override {
        const std::lock_guard lock(mutex_);
        return codepoint_ != 0 ? codepoint_ : requested;
    }

private:
    mutable std::mutex mutex_;
    SearchSettings settings_;
    char32_t codepoint_ = 0; // none given
};

} // namespace glyphscope
