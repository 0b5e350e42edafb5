#pragma once

#include <filesystem>
#include <memory>

#include "platform/EventLog.h"

namespace platform {

class IReviewPresenter;

// Local stand-in for the store's in-app review: the request answers at once; launching the flow records
// "review_prompt" in the local event log (channel "review") and shows the presenter's overlay, or nothing
// without a presenter. Like the store, it tells the game nothing about what the player did. Main thread only.
class ReviewSdk {
  public:
    // One asynchronous step of the review flow.
    struct Operation {
        bool isDone = false;
        bool failed = false;
    };

    // The presenter, when given, must outlive the flows it shows.
    ReviewSdk(std::filesystem::path eventLogFile, IReviewPresenter* presenter)
        : events_(std::move(eventLogFile)), presenter_(presenter) {}

    std::shared_ptr<const Operation> RequestReviewFlow();
    std::shared_ptr<const Operation> LaunchReviewFlow();

    // The next request ends with an error (the store cannot show its prompt).
    void FailNextRequest() { failNextRequest_ = true; }

  private:
    EventLog events_;
    IReviewPresenter* presenter_;
    bool failNextRequest_ = false;
};

}  // namespace platform
