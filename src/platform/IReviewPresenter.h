#pragma once

#include <functional>

namespace platform {

// Draws the store's review prompt (a small overlay on desktop) and calls `done` once when it is dismissed.
class IReviewPresenter {
  public:
    virtual ~IReviewPresenter() = default;
    virtual void ShowReviewPrompt(std::function<void()> done) = 0;
};

}  // namespace platform
