#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/EngineSystem.h"
#include "platform/CloudDocumentStore.h"
#include "services/Result.h"

namespace platform {
class CloudWorker;
}

// The cloud document store that the sign-in and the cloud save share, made from the installed services
// settings at first use: the cloud server when an address is set, else the local document file in the data
// folder. Store calls run on one worker thread.
//
// A request is answered exactly once, on the main thread, at the start of a frame after the call: with the
// outcome of its work, or with Failed and "" when the work throws or the deadline (settings, on the
// engine's unscaled clock) passes first. An outcome that comes after the deadline is dropped.
class CloudConnection final : public engine::EngineSystem {
  public:
    using Answer = std::function<void(Result, std::string)>;
    using Work = std::function<std::pair<Result, std::string>(platform::CloudDocumentStore&)>;

    static CloudConnection& Instance();

    void Request(Work work, Answer answer);
    // A request refused before it reaches the store: Failed and "", at the next frame like any other.
    void Refuse(Answer answer);
    // Work that answers nobody (the sign-in exchange publishes its own result).
    void Run(std::function<void(platform::CloudDocumentStore&)> work);

    // Blocks until the worker has run everything submitted (tests); the answers still wait for a frame.
    void WaitIdle();
    // Cancels the call in progress, joins the worker and drops unanswered requests (process exit, tests).
    void Shutdown();
    int PendingCount() const { return static_cast<int>(pending_.size()); }

    // Answers the requests whose deadline has passed.
    void PollInput() override;

  private:
    CloudConnection();
    platform::CloudWorker& Worker();
    void Settle(long long id, Result result, std::string data);

    struct Pending {
        double deadline = 0;
        Answer answer;
    };
    // Main thread only. Ids are never reused, so an answer posted before a Shutdown finds nothing after it.
    std::map<long long, Pending> pending_;
    long long nextId_ = 1;
    std::unique_ptr<platform::CloudWorker> worker_;
};
