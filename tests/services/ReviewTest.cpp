/*
 * Checks that the review flow stays alive until the player dismisses the prompt, and that it ends
 * without an error when the store refuses. The number of running routines shows whether the flow
 * is still waiting.
 */
#include <gtest/gtest.h>

#include "ServicesTest.h"
#include "engine/core/Routine.h"
#include "platform/IReviewPresenter.h"
#include "services/Orvel_Review.h"

namespace {

// Keeps the done callback instead of calling it, so the test decides when the prompt is dismissed.
class OverlayPresenter : public platform::IReviewPresenter {
  public:
    void ShowReviewPrompt(std::function<void()> done) override {
        ++shown;
        dismiss = std::move(done);
    }
    int shown = 0;
    std::function<void()> dismiss;
};

class Review : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        setup.reviewPresenter = &presenter;
        Reinstall();
    }
    int Prompts() const {
        int n = 0;
        // Adds the comparison's result, 1 for a match and 0 otherwise.
        for (const auto& e : Events()) n += e["channel"] == "review" && e["name"] == "review_prompt";
        return n;
    }
    OverlayPresenter presenter;
};

TEST_F(Review, TheFlowWaitsForThePromptToBeDismissed) {
    Orvel_Review::Instance()->ShowReview();
    Step(2);
    EXPECT_EQ(presenter.shown, 1);
    EXPECT_EQ(Prompts(), 1);
    EXPECT_EQ(engine::RoutineScheduler::Count(), 1u);
    presenter.dismiss();
    Step();
    EXPECT_EQ(engine::RoutineScheduler::Count(), 0u);
}

TEST_F(Review, AStoreThatCannotShowItsPromptEndsTheFlowQuietly) {
    SafeLogCapture log;
    Orvel_Review* review = Orvel_Review::Instance();
    // Set before ShowReview, as it applies to the next request.
    review->Sdk().FailNextRequest();
    review->ShowReview();
    Step(2);
    EXPECT_EQ(presenter.shown, 0);
    EXPECT_EQ(Prompts(), 0);
    EXPECT_EQ(engine::RoutineScheduler::Count(), 0u);
    EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
