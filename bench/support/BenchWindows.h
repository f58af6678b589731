#pragma once

// What the window benchmarks share: one offscreen application for the process, and a folder of
// links to the font files Debian installed, as many as a benchmark asks for.

#include "engine/fontfiles/FontFiles.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace glyphscope::bench {

inline QApplication& offscreenApplication() {
    static int argc = 1;
    static char name[] = "glyphscope_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// The installed font files a search would take, sorted so every run sees the same order.
inline std::vector<std::filesystem::path> installedFontFiles() {
    std::vector<std::filesystem::path> fonts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/fonts"))
        if (entry.is_regular_file() && isMatchingCandidate(entry.path().string()))
            fonts.push_back(entry.path());
    std::sort(fonts.begin(), fonts.end());
    return fonts;
}

// count links in folder to the installed font files, in turn.
inline void fillFontFolder(const std::filesystem::path& folder, int count) {
    const std::vector<std::filesystem::path> fonts = installedFontFiles();
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        const std::filesystem::path& font = fonts[std::size_t(i) % fonts.size()];
        std::filesystem::create_symlink(
            font, folder / (std::to_string(i) + "-" + font.filename().string()));
    }
}

// The gaps between two turns of event handling while it runs (a timer of interval 0 fires at
// every turn): the longest is how long the window can seem frozen.
class EventTurnGaps {
public:
    EventTurnGaps() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (turns_++ > 0)
                longestNs_ = std::max(longestNs_, sinceTurn_.nsecsElapsed());
            sinceTurn_.start();
        });
    }
    // Counts turns from zero again; the longest gap is kept over every start.
    void start() {
        turns_ = 0;
        timer_.start();
    }
    void stop() { timer_.stop(); }
    qint64 longestGapNs() const { return longestNs_; }
    qint64 turns() const { return turns_; }

private:
    QTimer timer_;
    QElapsedTimer sinceTurn_;
    qint64 longestNs_ = 0;
    qint64 turns_ = 0;
};

} // namespace glyphscope::bench
