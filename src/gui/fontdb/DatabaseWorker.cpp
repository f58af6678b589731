/*
 * Runs a build or add on a QThread while a local event loop keeps the interface thread handling
 * events, so run returns only after the job has ended. Progress texts are stored per label under
 * the mutex. A timer emits them every kProgressIntervalMs, and one more delivery after the thread
 * ends emits the last ones. The go-on question blocks the worker on a queued call to this object's
 * thread.
 */
#include "gui/fontdb/DatabaseWorker.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <memory>

namespace glyphscope {

DatabaseWorker::DatabaseWorker(QObject* parent) : QObject(parent) {}

// Results of an earlier run are cleared before the thread starts. An exception from the job is
// caught on the worker and rethrown here after wait, on the calling thread.
void DatabaseWorker::run(const std::function<void(DatabaseBuildCallbacks&)>& job) {
    {
        std::lock_guard lock(mutex_);
        addResult_.clear();
        pending_ = {};
    }
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            job(*this);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // The loop quits when the thread finishes. The connection is made before start, so even a
    // quick job ends the loop.
    connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer labels;
    labels.setInterval(kProgressIntervalMs);
    connect(&labels, &QTimer::timeout, this, &DatabaseWorker::deliverProgress);
    running_ = true;
    labels.start();
    thread->start();
    loop.exec();
    thread->wait();
    running_ = false;
    deliverProgress();
    if (failure)
        std::rethrow_exception(failure);
}

void DatabaseWorker::setSettings(const DatabaseBuildSettings& settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
}

std::string DatabaseWorker::addResult() const {
    std::lock_guard lock(mutex_);
    return addResult_;
}

DatabaseBuildSettings DatabaseWorker::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void DatabaseWorker::showProgress(ProgressLabel label, const std::string& text) {
    std::lock_guard lock(mutex_);
    pending_.at(std::size_t(label)) = text;
}

void DatabaseWorker::clearStopRequest() {
    stop_ = false;
    QMetaObject::invokeMethod(this, &DatabaseWorker::stopCleared, Qt::QueuedConnection);
}

bool DatabaseWorker::confirmContinue() {
    bool goOn = false;
    QMetaObject::invokeMethod(
        this, [this] { return ask_ ? ask_() : false; }, Qt::BlockingQueuedConnection, &goOn);
    return goOn;
}

void DatabaseWorker::showAddResult(const std::string& message) {
    std::lock_guard lock(mutex_);
    addResult_ = message;
}

void DatabaseWorker::deliverProgress() {
    std::array<std::optional<std::string>, 4> texts;
    {
        std::lock_guard lock(mutex_);
        texts.swap(pending_);
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i])
            emit progress(ProgressLabel(i), QString::fromStdString(*texts[i]));
}

} // namespace glyphscope
