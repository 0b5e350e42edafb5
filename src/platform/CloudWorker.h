#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/CloudDocumentStore.h"

namespace platform {

// Runs calls to a cloud store one at a time, in submission order, on its own thread (started at the first
// call). Stop cancels the call in progress, drops the queued ones and joins the thread.
class CloudWorker {
  public:
    using Job = std::function<void(CloudDocumentStore&)>;

    explicit CloudWorker(std::unique_ptr<CloudDocumentStore> store);
    ~CloudWorker();
    CloudWorker(const CloudWorker&) = delete;
    CloudWorker& operator=(const CloudWorker&) = delete;

    // Ignored after Stop.
    void Submit(Job job);
    // Blocks until every submitted job has run (tests).
    void WaitIdle();
    void Stop();

  private:
    void Run();

    std::unique_ptr<CloudDocumentStore> store_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
