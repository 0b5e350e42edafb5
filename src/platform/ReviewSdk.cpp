/*
 * Models the review steps as shared Operation records whose isDone the caller can poll. A request
 * is finished when it is returned; a launch with a presenter finishes when the prompt's callback
 * runs.
 */
#include "platform/ReviewSdk.h"

#include "platform/IReviewPresenter.h"

namespace platform {

std::shared_ptr<const ReviewSdk::Operation> ReviewSdk::RequestReviewFlow() {
    auto op = std::make_shared<Operation>();
    // The failure flag is spent by one request. A failed operation still has isDone set, so
    // callers must look at both fields.
    op->failed = failNextRequest_;
    failNextRequest_ = false;
    op->isDone = true;
    return op;
}

std::shared_ptr<const ReviewSdk::Operation> ReviewSdk::LaunchReviewFlow() {
    auto op = std::make_shared<Operation>();
    events_.Append("review", "review_prompt", {});
    // The callback shares ownership of `op`, so the record outlives a caller that drops its
    // pointer early.
    if (presenter_)
        presenter_->ShowReviewPrompt([op] { op->isDone = true; });
    else
        op->isDone = true;
    return op;
}

}  // namespace platform
