#pragma once

#include "engine/fontdb/BuildCallbacks.h"

#include <QObject>
#include <array>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace glyphscope {

// Runs a database build or add on a worker thread while the window keeps handling its events.
// The engine calls the hooks below on the worker: progress texts are kept and handed to the
// window by a timer on the interface thread, the stop switch is a flag the worker polls at
// every folder entry, and the "go on?" question is asked on the interface thread while the
// worker waits for the answer.
class DatabaseWorker : public QObject, public DatabaseBuildCallbacks {
    Q_OBJECT
public:
    // How often the window's labels follow the work.
    static constexpr int kProgressIntervalMs = 40;

    explicit DatabaseWorker(QObject* parent = nullptr);

    // Runs job on a new thread and returns once it has ended; events are handled meanwhile.
    // What the job threw is thrown again here, on the interface thread.
    void run(const std::function<void(DatabaseBuildCallbacks&)>& job);
    bool running() const { return running_; }

    void setSettings(const DatabaseBuildSettings& settings);
    void setStopRequested(bool on) { stop_ = on; }
    // Asked on the interface thread when the worker finds the stop switch on: true goes on.
    void setContinueQuestion(std::function<bool()> ask) { ask_ = std::move(ask); }
    // The result message of the last add; empty when there was none.
    std::string addResult() const;

    // DatabaseBuildCallbacks, called on the worker.
    DatabaseBuildSettings settings() const override;
    void showProgress(ProgressLabel label, const std::string& text) override;
    bool stopRequested() const override { return stop_; }
    void clearStopRequest() override;
    bool confirmContinue() override;
    void showAddResult(const std::string& message) override;

signals:
    // On the interface thread: a label's latest text.
    void progress(glyphscope::ProgressLabel label, const QString& text);
    // On the interface thread: the worker switched the stop request off (answered Yes).
    void stopCleared();

private:
    void deliverProgress();

    mutable std::mutex mutex_;
    DatabaseBuildSettings settings_;
    std::array<std::optional<std::string>, 4> pending_;
    std::string addResult_;
    std::atomic<bool> stop_ = false;
    std::function<bool()> ask_;
    bool running_ = false;
};

} // namespace glyphscope
