/*
 * Collects callbacks under a lock from any thread and runs them in batches on the thread that
 * calls Drain.
 */
#include "services/MainThreadQueue.h"

#include "engine/core/Runtime.h"

MainThreadQueue& MainThreadQueue::Instance() {
    static MainThreadQueue queue;
    return queue;
}

MainThreadQueue::MainThreadQueue() {
    engine::Runtime::AddSystem(this);
}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole batch out frees the lock before the callbacks run, so one of them can
        // call Post without a deadlock.
        ready.swap(pending_);
    }
    for (auto& work : ready) work();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    pending_.clear();
}
