/*
 * Drives the on-screen review sheet by tapping its buttons, and counts in done how often the
 * prompt reports its end. The last test reaches the same presenter through the review SDK and
 * watches the returned operations finish.
 */
#include "platform/ScreenReviewPresenter.h"

#include <gtest/gtest.h>

#include "OverlayStage.h"
#include "engine/ui/Button.h"
#include "platform/ReviewSdk.h"
#include "platform/TempDir.h"

namespace {

class ScreenReviewPresenterTest : public OverlayStage {
  protected:
    void TapButton(engine::Button* button) {
        ASSERT_TRUE(button);
        Tap(button->gameObject());
    }
    // Call only after a prompt has been shown, as the sheet object is used without a null check.
    bool SheetUp() const { return presenter.SheetObject()->activeInHierarchy(); }

    platform::ScreenReviewPresenter presenter;
    int done = 0;
};

TEST_F(ScreenReviewPresenterTest, NotNowDismissesTheSheetOnce) {
    presenter.ShowReviewPrompt([this] { ++done; });
    Step(1);
    EXPECT_TRUE(SheetUp());
    TapButton(presenter.NotNowButton());
    TapButton(presenter.NotNowButton());
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(SheetUp());
    EXPECT_FALSE(presenter.IsShowing());
}

TEST_F(ScreenReviewPresenterTest, SubmitWaitsForAStarAndTheSheetStartsBlankEachTime) {
    // The second round shows that the first round's star is forgotten: Submit is disabled again,
    // and tapping it leaves done at 1 until a new star is chosen.
    for (int round = 0; round < 2; ++round) {
        presenter.ShowReviewPrompt([this] { ++done; });
        Step(1);
        EXPECT_FALSE(presenter.SubmitButton()->interactable());
        TapButton(presenter.SubmitButton());
        EXPECT_EQ(done, round);
        TapButton(presenter.StarButton(3));
        if (round == 0) Screenshot("review_prompt");
        TapButton(presenter.SubmitButton());
        EXPECT_EQ(done, round + 1);
        EXPECT_FALSE(SheetUp());
    }
}

TEST_F(ScreenReviewPresenterTest, TheStoreFlowEndsWhenTheSheetIsDismissedAndASecondPromptEndsTheFirst) {
    // Declared before the SDK, so the folder that holds its event file is removed after the SDK is
    // gone.
    TempDir dir;
    platform::ReviewSdk sdk(dir.path() / "events.jsonl", &presenter);
    auto first = sdk.LaunchReviewFlow();
    EXPECT_FALSE(first->isDone);
    auto second = sdk.LaunchReviewFlow();
    EXPECT_TRUE(first->isDone);
    EXPECT_FALSE(second->isDone);
    Step(1);
    TapButton(presenter.NotNowButton());
    EXPECT_TRUE(second->isDone);
}

}  // namespace
