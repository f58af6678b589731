#pragma once

// Spreads jobs over worker threads and the thread that submits them, and hands their results
// back in the order the jobs were submitted, so that a run over several threads gives exactly
// what one thread gives. The submitting thread takes its turn at the work instead of waiting:
// when the queue is full it runs the oldest queued job, and while it waits for every result it
// runs what is still queued. So threads worker threads keep threads + 1 cores busy, with no
// thread put to sleep and woken for every few jobs. With no threads every job runs on the
// submitting thread as it is submitted.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace glyphscope {

template <class Job, class Result> class OrderedWorkers {
public:
    // Called with the number of the thread running the job: 0..threads-1 for the worker
    // threads, threads for the submitting thread, so that each can keep state of its own. An
    // exception drops the job's result.
    using Work = std::function<Result(std::size_t worker, const Job& job)>;
    // Called on the thread that delivers, in submission order, for every job that ran.
    using Take = std::function<void(Result&)>;

    OrderedWorkers(std::size_t threads, Work work) : work_(std::move(work)) {
        capacity_ = 16 * std::max<std::size_t>(threads, 1);
        for (std::size_t i = 0; i < threads; ++i)
            threads_.emplace_back([this, i] { serve(i); });
    }
    ~OrderedWorkers() {
        {
            std::lock_guard lock(mutex_);
            dropQueued();
            quitting_ = true;
        }
        jobQueued_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }
    OrderedWorkers(const OrderedWorkers&) = delete;
    OrderedWorkers& operator=(const OrderedWorkers&) = delete;

    std::size_t threads() const { return threads_.size(); }

    // Queues a job; when the queue is full, runs the oldest queued job here first. Without
    // threads the job runs here.
    void submit(Job job) {
        std::unique_lock lock(mutex_);
        const std::size_t sequence = submitted_++;
        if (threads_.empty()) {
            lock.unlock();
            std::optional<Result> result = run(0, job);
            lock.lock();
            finished_.emplace(sequence, std::move(result));
            return;
        }
        queue_.emplace_back(sequence, std::move(job));
        // Waking a thread is a system call: only an idle worker needs it.
        if (idleWorkers_ > 0) {
            lock.unlock();
            jobQueued_.notify_one();
            lock.lock();
        }
        while (queue_.size() > capacity_)
            runOldest(lock);
    }

    // Hands take the results that are ready and due, in submission order. With waitForAll it
    // returns only when every submitted job has been delivered (or dropped), running queued
    // jobs itself meanwhile.
    void deliver(const Take& take, bool waitForAll) {
        std::unique_lock lock(mutex_);
        for (;;) {
            std::vector<std::optional<Result>> due;
            for (auto next = finished_.find(delivered_); next != finished_.end();
                 next = finished_.find(delivered_)) {
                due.push_back(std::move(next->second));
                finished_.erase(next);
                ++delivered_;
            }
            if (!due.empty()) {
                lock.unlock();
                for (std::optional<Result>& result : due)
                    if (result)
                        take(*result);
                lock.lock();
            }
            if (!waitForAll || delivered_ == submitted_)
                return;
            if (!queue_.empty()) {
                runOldest(lock);
                continue;
            }
            ++waitingDeliverers_;
            resultReady_.wait(lock, [&] { return finished_.count(delivered_) > 0; });
            --waitingDeliverers_;
        }
    }

private:
    std::optional<Result> run(std::size_t worker, const Job& job) {
        try {
            return work_(worker, job);
        } catch (...) {
            return std::nullopt;
        }
    }

    // Runs the oldest queued job on the calling thread, which holds lock, with the submitting
    // thread's number.
    void runOldest(std::unique_lock<std::mutex>& lock) {
        auto [sequence, job] = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        std::optional<Result> result = run(threads_.size(), job);
        lock.lock();
        finished_.emplace(sequence, std::move(result));
    }

    void serve(std::size_t worker) {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!quitting_ && queue_.empty()) {
                ++idleWorkers_;
                jobQueued_.wait(lock, [&] { return quitting_ || !queue_.empty(); });
                --idleWorkers_;
            }
            if (quitting_)
                return;
            auto [sequence, job] = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            std::optional<Result> result = run(worker, job);
            lock.lock();
            finished_.emplace(sequence, std::move(result));
            if (waitingDeliverers_ > 0)
                resultReady_.notify_all();
        }
    }

    // A dropped job counts as finished without a result. Called with the lock held.
    void dropQueued() {
        for (auto& [sequence, job] : queue_)
            finished_.emplace(sequence, std::nullopt);
        queue_.clear();
    }

    Work work_;
    std::size_t capacity_ = 16;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable jobQueued_, resultReady_;
    std::deque<std::pair<std::size_t, Job>> queue_;
    std::map<std::size_t, std::optional<Result>> finished_;
    std::size_t submitted_ = 0;
    std::size_t delivered_ = 0;
    // Threads waiting on each condition: a notification is only sent when one is.
    int idleWorkers_ = 0, waitingDeliverers_ = 0;
    bool quitting_ = false;
};

} // namespace glyphscope
