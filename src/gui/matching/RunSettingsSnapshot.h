#pragma once

#include "engine/matching/GlyphComparer.h"

#include <mutex>

namespace glyphscope {

// The Run page's search settings as a run's thread reads them: the page writes them whenever
// one of its controls changes, the run reads them for every candidate it hands out, so a
// change made during a run reaches the candidates that follow.
class RunSettingsSnapshot {
public:
    void set(const CompareSettings& settings, bool symbolFontsWanted) {
        const std::lock_guard lock(mutex_);
        settings_ = settings;
        symbolFontsWanted_ = symbolFontsWanted;
    }
    CompareSettings settings() const {
        const std::lock_guard lock(mutex_);
        return settings_;
    }
    bool symbolFontsWanted() const {
        const std::lock_guard lock(mutex_);
        return symbolFontsWanted_;
    }

private:
    mutable std::mutex mutex_;
    CompareSettings settings_;
    bool symbolFontsWanted_ = false;
};

} // namespace glyphscope
