#pragma once

#include "engine/fontdb/DatabaseBuildView.h"

#include <QObject>
#include <array>
#include <mutex>
#include <optional>
#include <string>

namespace glyphscope {

class BackgroundJob;

// The window's side of a database build or add running on a BackgroundJob: it hands the work
// the settings dialog's options and brings the labels' texts and the add's result to the
// interface thread, in order with the job's own signals. A label's texts that come faster than
// the window takes them reach it as the latest one, so a quick build cannot flood the window.
// It is a child of the job, so it lives as long as the work that calls it.
class DatabaseBuildRelay : public QObject, public DatabaseBuildView {
    Q_OBJECT
public:
    explicit DatabaseBuildRelay(BackgroundJob& job);

    void setSettings(const DatabaseBuildSettings& settings);

    // DatabaseBuildView, called on the work's thread.
    DatabaseBuildSettings settings() const override;
    void showProgress(ProgressLabel label, const std::string& text) override;
    void showAddResult(const std::string& message) override;

signals:
    // On the interface thread: a label's latest text.
    void progress(glyphscope::ProgressLabel label, const QString& text);
    // On the interface thread: the result message of an add.
    void addResult(const QString& message);

private:
    void deliverLabels();

    BackgroundJob& job_;
    mutable std::mutex mutex_;
    DatabaseBuildSettings settings_;
    std::array<std::optional<std::string>, 4> pending_;
    bool labelsOnTheWay_ = false; // a delivery of pending_ is queued
};

} // namespace glyphscope
