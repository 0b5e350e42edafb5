/*
 * Shows ads on a presenter without a screen and steps the runtime by hand, recording in closes the
 * reward flag of each close. The tests cover the countdown, early closing and replacement by
 * another ad.
 */
#include "platform/HeadlessAdPresenter.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

class HeadlessAdPresenterTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine::Runtime::Frame(0.25);
    }
    std::function<void(bool)> Record() {
        return [this](bool rewarded) { closes.push_back(rewarded); };
    }
    std::vector<bool> closes;
};

TEST_F(HeadlessAdPresenterTest, ClosesItselfWhenTheCountdownEndsEvenWhileTheGameIsPaused) {
    platform::HeadlessAdPresenter presenter;
    engine::Time::SetTimeScale(0);
    presenter.ShowFullScreen(platform::AdKind::Rewarded, 2.0f, Record());
    // Seven frames of 0.25 s make 1.75 s, just short of the 2 s countdown; the eighth reaches it
    // exactly.
    Step(7);
    EXPECT_TRUE(presenter.IsShowing());
    EXPECT_TRUE(closes.empty());
    Step(1);
    EXPECT_FALSE(presenter.IsShowing());
    EXPECT_EQ(closes, std::vector<bool>{true});
    // Further frames must not report the same close again.
    Step(4);
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(HeadlessAdPresenterTest, ClosingEarlyOrShowingAnotherEarnsNothing) {
    platform::HeadlessAdPresenter presenter;
    presenter.ShowFullScreen(platform::AdKind::Rewarded, 5.0f, Record());
    Step(2);
    presenter.Close();
    presenter.ShowFullScreen(platform::AdKind::Interstitial, 5.0f, Record());
    // Showing this ad closes the interstitial unrewarded, which adds the second false.
    presenter.ShowFullScreen(platform::AdKind::Rewarded, 5.0f, Record());
    EXPECT_EQ(closes, (std::vector<bool>{false, false}));
    EXPECT_EQ(presenter.ShowingKind(), platform::AdKind::Rewarded);
    presenter.Close();
    // Nothing is showing any more, so this second call reports nothing and the total stays at
    // three.
    presenter.Close();
    EXPECT_EQ(closes.size(), 3u);
}

}  // namespace
