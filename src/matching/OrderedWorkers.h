#pragma once

// Spreads jobs over worker threads and hands their results back in the order the jobs were
// submitted, so that a run over several threads gives exactly what one thread gives. With no
// threads the jobs run on the submitting thread, one at a time, as they are submitted.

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
    // Called on a worker thread with the worker's number (0..threads-1, 0 without threads), so
    // that each worker can keep state of its own. An exception drops the job's result.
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
        spaceFreed_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }
    OrderedWorkers(const OrderedWorkers&) = delete;
    OrderedWorkers& operator=(const OrderedWorkers&) = delete;

    std::size_t threads() const { return threads_.size(); }

    // Queues a job; waits while the queue is full. Without threads the job runs here.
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
        if (queue_.size() >= capacity_) {
            ++blockedSubmitters_;
            spaceFreed_.wait(lock, [&] { return queue_.size() < capacity_ || quitting_; });
            --blockedSubmitters_;
        }
        queue_.emplace_back(sequence, std::move(job));
        const bool wake = idleWorkers_ > 0;
        lock.unlock();
        // Waking a thread is a system call: only an idle worker needs it.
        if (wake)
            jobQueued_.notify_one();
    }

    // Hands take the results that are ready and due, in submission order. With waitForAll it
    // returns only when every submitted job has been delivered (or dropped).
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
            // A blocked submitter is woken when half the queue is free, not for every job.
            const bool wakeSubmitter = blockedSubmitters_ > 0 && queue_.size() <= capacity_ / 2;
            lock.unlock();
            if (wakeSubmitter)
                spaceFreed_.notify_one();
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
    std::size_t capacity_ = 4;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable jobQueued_, spaceFreed_, resultReady_;
    std::deque<std::pair<std::size_t, Job>> queue_;
    std::map<std::size_t, std::optional<Result>> finished_;
    std::size_t submitted_ = 0;
    std::size_t delivered_ = 0;
    // Threads waiting on each condition: a notification is only sent when one is.
    int idleWorkers_ = 0, blockedSubmitters_ = 0, waitingDeliverers_ = 0;
    bool quitting_ = false;
};

} // namespace glyphscope
