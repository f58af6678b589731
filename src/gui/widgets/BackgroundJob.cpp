/*
 * Runs the work on a std::thread and turns its JobControl calls into signals and queued calls on
 * the interface thread. start joins the previous, already ended thread before launching the next.
 * runWork catches what the work throws and queues the closing finished behind everything the work
 * has delivered. ask and the destructor share questionMutex_ and answered_, so a work thread
 * waiting on a question wakes either on the answer or on abandoned_.
 */
#include "gui/widgets/BackgroundJob.h"

#include "platform/Error.h"

#include <QMetaObject>
#include <memory>

namespace glyphscope {

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {}

BackgroundJob::~BackgroundJob() {
    // The stop is set first so the work ends at its next step; abandoned_ is set under the mutex
    // so a waiting ask cannot miss the wake-up before the join.
    stop_ = true;
    {
        std::lock_guard lock(questionMutex_);
        abandoned_ = true;
    }
    answered_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void BackgroundJob::start(Work work, bool stopRequested) {
    if (thread_.joinable())
        thread_.join(); // the previous work has returned: finished was sent
    stop_ = stopRequested;
    running_ = true;
    positionPending_ = false;
    thread_ = std::thread([this, work = std::move(work)] { runWork(work); });
}

void BackgroundJob::runWork(const Work& work) {
    try {
        work(*this);
    } catch (const OperationAborted&) {
        // A stop that unwound the work: it ended as asked, not in failure.
    } catch (const std::exception& error) {
        emit failed(QString::fromStdString(error.what()));
    }
    // finished goes through deliver, so it reaches the interface thread after every earlier
    // delivery, and running_ turns false only there.
    deliver([this] {
        running_ = false;
        emit finished(stop_);
    });
}

void BackgroundJob::deliver(std::function<void()> result) {
    QMetaObject::invokeMethod(this, std::move(result), Qt::QueuedConnection);
}

bool BackgroundJob::ask(std::function<bool()> question) {
    struct Answer {
        bool given = false;
        bool yes = false;
    };
    // The answer is shared with the queued question because an abandoned ask returns before the
    // question runs, and the question still writes into it afterwards.
    auto answer = std::make_shared<Answer>();
    deliver([this, answer, question = std::move(question)] {
        const bool yes = question();
        {
            std::lock_guard lock(questionMutex_);
            answer->yes = yes;
            answer->given = true;
        }
        answered_.notify_all();
    });
    std::unique_lock lock(questionMutex_);
    answered_.wait(lock, [&] { return answer->given || abandoned_; });
    // Woken by abandonment without an answer, this gives no.
    return answer->given && answer->yes;
}

void BackgroundJob::progressRange(long long maximum) {
    emit rangeReported(qint64(maximum));
}

void BackgroundJob::progressPosition(long long position) {
    latestPosition_ = position;
    // One delivery at a time carries the latest position: a fast work cannot flood the window.
    if (positionPending_.exchange(true))
        return;
    deliver([this] {
        positionPending_ = false;
        emit positionReported(qint64(latestPosition_.load()));
    });
}

void BackgroundJob::progressText(const std::string& text) {
    emit textReported(QString::fromStdString(text));
}

bool BackgroundJob::confirm(const std::string& question) {
    // With no confirmer set, every question is answered no without reaching the interface thread.
    if (!confirmer_)
        return false;
    const QString text = QString::fromStdString(question);
    return ask([this, text] { return confirmer_(text); });
}

} // namespace glyphscope
