/*
 * Passes jobs from the submitting threads to one worker thread through queue_, with mutex_
 * guarding the queue and the flags. Run takes out one job at a time and runs it unlocked, so
 * Submit never waits for a job to end. changed_ serves both directions: new work wakes Run,
 * finished work wakes WaitIdle. stopping_ is never lowered again, so a stopped worker cannot be
 * restarted.
 */
#include "platform/CloudWorker.h"

namespace platform {

CloudWorker::CloudWorker(std::unique_ptr<CloudDocumentStore> store) : store_(std::move(store)) {}

CloudWorker::~CloudWorker() {
    Stop();
}

void CloudWorker::Submit(Job job) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    changed_.notify_all();
}

void CloudWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_ || (queue_.empty() && !busy_); });
}

void CloudWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    // Must come before the join, which would otherwise wait for a store call to end by itself.
    store_->Cancel();
    if (thread_.joinable()) thread_.join();
}

void CloudWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Raised under the same lock as the pop, so WaitIdle cannot see an empty queue while a job
        // is still to run.
        busy_ = true;
        lock.unlock();
        try {
            job(*store_);
        } catch (...) {
            // The job's owner answers its request at the deadline.
        }
        // Destroys the job's captures while unlocked, as their destructors may call Submit, and
        // before busy_ falls, so they are gone when WaitIdle returns.
        job = nullptr;
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace platform
