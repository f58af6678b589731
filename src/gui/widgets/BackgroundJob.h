#pragma once

#include "engine/common/JobControl.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace glyphscope {

// Runs one piece of engine work on a thread of its own so that the window stays responsive.
// The work sees a JobControl; everything it reports reaches the interface thread as a signal,
// in the order it was sent, and the results it hands over with deliver() keep their place in
// that order. Progress positions are coalesced: the window sees the latest, not every step.
// Destroying the job stops the work and waits for its thread; a question the work is waiting on
// is then answered no.
class BackgroundJob : public QObject, private JobControl {
    Q_OBJECT
public:
    using Work = std::function<void(JobControl& control)>;

    explicit BackgroundJob(QObject* parent = nullptr);
    ~BackgroundJob() override;

    // Starts the work; a job runs one work at a time. Call from the interface thread.
    // With stopRequested the work sees the stop from its first step (a stop switch that was on
    // before the start): asked for only after the start, a short work could end first.
    void start(Work work, bool stopRequested = false);
    // The work's stopRequested() turns true; it ends at its next step and finished follows.
    void requestStop() { stop_ = true; }
    // Takes back a stop the work has not acted on yet, for a user who answers the work's "go
    // on?" with yes: its stopRequested() turns false again and finished tells no stop.
    void withdrawStop() { stop_ = false; }
    // From start until finished has been handled.
    bool running() const { return running_; }
    bool stopWasRequested() const { return stop_; }

    // Called by the work: runs result on the interface thread, in order with the signals.
    void deliver(std::function<void()> result);
    // Called by the work: asks on the interface thread and waits for the answer (no, when the
    // job is being destroyed).
    bool ask(std::function<bool()> question);
    // The question confirm() asks on the interface thread; unset, confirm answers no.
    void setConfirmer(std::function<bool(const QString& question)> confirmer) {
        confirmer_ = std::move(confirmer);
    }

signals:
    // The work's progress: its number of steps (0: not known), the latest step, what it is at.
    void rangeReported(qint64 maximum);
    void positionReported(qint64 position);
    void textReported(const QString& text);
    // The work threw: the message the user sees.
    void failed(const QString& message);
    // The work has ended, however it ended (after failed, when it failed); stopped tells
    // whether a stop had been asked for.
    void finished(bool stopped);

private:
    bool stopRequested() const override { return stop_; }
    void progressRange(long long maximum) override;
    void progressPosition(long long position) override;
    void progressText(const std::string& text) override;
    bool confirm(const std::string& question) override;

    void runWork(const Work& work);

    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> running_ = false;
    std::atomic<long long> latestPosition_ = 0;
    std::atomic<bool> positionPending_ = false;
    std::function<bool(const QString&)> confirmer_;

    // A question waiting for the interface thread's answer.
    std::mutex questionMutex_;
    std::condition_variable answered_;
    bool abandoned_ = false; // the job is being destroyed: every question is answered no
};

} // namespace glyphscope
