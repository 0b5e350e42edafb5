/*
 * Drives the on-screen ad presenter through real taps and quarter-second frames over the overlay
 * stage. Each test shows an ad or a banner, steps the countdown, taps the close button and
 * compares the answers that Record gathered in closes. The last test goes through the ad wrapper
 * instead, with the same presenter plugged into the service setup, and looks at the results the
 * game would get.
 */
#include "platform/ScreenAdPresenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "OverlayStage.h"
#include "core/PopupManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "services/MainThreadQueue.h"
#include "services/Orvel_Ads.h"
#include "services/ServiceSetup.h"

namespace {

using platform::AdBannerPosition;
using platform::AdKind;

class ScreenAdPresenterTest : public OverlayStage {
  protected:
    // The last test hands the presenter's address to the service setup. Installing an empty setup
    // drops it here, before the presenter is destroyed along with the fixture.
    void TearDown() override {
        OverlayStage::TearDown();
        MainThreadQueue::Instance().Clear();
        ServiceSetup::Install({});
    }
    // Each call of the callback adds an entry, so comparing closes with a whole vector checks both
    // the answer and that it came once.
    std::function<void(bool)> Record() {
        return [this](bool rewarded) { closes.push_back(rewarded); };
    }
    void TapClose() { Tap(presenter.CloseButtonObject()); }
    std::string Countdown() const { return presenter.CountdownText()->text(); }
    bool FullScreenUp() const {
        engine::GameObject* o = presenter.FullScreenObject();
        return o && o->activeInHierarchy();
    }
    bool BannerUp() const {
        engine::GameObject* o = presenter.BannerObject();
        return o && o->activeInHierarchy();
    }

    platform::ScreenAdPresenter presenter;
    std::vector<bool> closes;
};

TEST_F(ScreenAdPresenterTest, CountsWholeSecondsOnTheUnscaledClockAndWaitsForTheCloseButton) {
    engine::Time::SetTimeScale(0);
    presenter.ShowFullScreen(AdKind::Rewarded, 3, Record());
    EXPECT_EQ(Countdown(), "Reward in 3 s");
    // 2.75 s remain and the text still says 3, so seconds are rounded up; three more frames leave
    // exactly 2 s.
    Step(1);
    EXPECT_EQ(Countdown(), "Reward in 3 s");
    Step(3);
    EXPECT_EQ(Countdown(), "Reward in 2 s");
    Step(8);
    EXPECT_EQ(Countdown(), "Reward earned");
    // Two seconds past the end, the ad must neither close nor answer by itself.
    Step(8);
    EXPECT_TRUE(closes.empty());
    EXPECT_TRUE(FullScreenUp());
    // Through the popup canvas's touch block, which lies below the ad.
    TapClose();
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_FALSE(FullScreenUp());
}

TEST_F(ScreenAdPresenterTest, TheCloseButtonAnswersOnceWhetherTheCountdownHadRunOut) {
    struct Case {
        AdKind kind;
        int frames;
        bool rewarded;
    };
    // With 3 s to run, 11 frames give 2.75 s and no reward, while 12 frames give exactly 3 s and
    // count as finished. The interstitial has only the finished case, because its close button is
    // hidden until then.
    const Case cases[] = {
        {AdKind::Rewarded, 0, false},
        {AdKind::Rewarded, 11, false},
        {AdKind::Rewarded, 12, true},
        {AdKind::Interstitial, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        closes.clear();
        presenter.ShowFullScreen(c.kind, 3, Record());
        Step(c.frames);
        TapClose();
        // The second tap lands where the button was and must not bring a second answer; the frames
        // after it would let a late one show.
        TapClose();
        Step(4);
        EXPECT_EQ(closes, std::vector<bool>{c.rewarded});
        EXPECT_FALSE(FullScreenUp());
    }
}

TEST_F(ScreenAdPresenterTest, AnInterstitialTakesEveryTapAndOffersItsCloseButtonAfterItsCountdown) {
    // With the block down, only the ad stands between the tap and the game button. The tap after
    // closing proves that the button does answer.
    touchBlock->SetActive(false);
    presenter.ShowFullScreen(AdKind::Interstitial, 2, Record());
    EXPECT_EQ(Countdown(), "Close in 2 s");
    EXPECT_FALSE(presenter.CloseButtonObject()->activeInHierarchy());
    Tap(gameButton);
    EXPECT_EQ(gameTaps, 0);
    Step(8);
    EXPECT_TRUE(presenter.CloseButtonObject()->activeInHierarchy());
    EXPECT_TRUE(closes.empty());
    TapClose();
    Tap(gameButton);
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_EQ(gameTaps, 1);
}

TEST_F(ScreenAdPresenterTest, DrawsAboveThePopupCanvas) {
    Step(1);
    // The popup is white, so a high red value means it is visible; the dark ad over the same pixel
    // brings it below 0.3.
    EXPECT_GT(PixelAt(popup).r, 0.9f);
    presenter.ShowFullScreen(AdKind::Rewarded, 5, Record());
    Step(1);
    EXPECT_LT(PixelAt(popup).r, 0.3f);
    Screenshot("ad_rewarded");
}

TEST_F(ScreenAdPresenterTest, ASecondAdClosesTheFirstUnrewarded) {
    presenter.ShowFullScreen(AdKind::Rewarded, 1, Record());
    // Two seconds run out the 1 s countdown, yet the first ad still answers false: being replaced
    // is not the same as being closed by its button.
    Step(8);
    presenter.ShowFullScreen(AdKind::Interstitial, 1, Record());
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_TRUE(FullScreenUp());
    EXPECT_EQ(Countdown(), "Close in 1 s");
    Step(4);
    TapClose();
    EXPECT_EQ(closes, (std::vector<bool>{false, true}));
}

TEST_F(ScreenAdPresenterTest, KeepsShowingThroughSceneLoadsAndPopupClears) {
    presenter.ShowFullScreen(AdKind::Rewarded, 2, Record());
    presenter.ShowBanner(AdBannerPosition::BottomCenter);
    // Loading runs Build again and replaces the stage's objects, so the ad and banner can only
    // stay up if they do not belong to the scene.
    ASSERT_TRUE(engine::Scene::Load("Stage"));
    EXPECT_TRUE(FullScreenUp());
    EXPECT_TRUE(BannerUp());
    ASSERT_TRUE(PopupManager::Instance());
    PopupManager::Instance()->HideAllPopup();
    Step(8);
    EXPECT_TRUE(FullScreenUp());
    EXPECT_TRUE(BannerUp());
    TapClose();
    EXPECT_EQ(closes, std::vector<bool>{true});
}

TEST_F(ScreenAdPresenterTest, TheBannerSitsAtItsEdgeAndLeavesTheRestOfTheScreenToTheGame) {
    touchBlock->SetActive(false);
    presenter.ShowBanner(AdBannerPosition::BottomCenter);
    Step(1);
    ASSERT_TRUE(BannerUp());
    EXPECT_FALSE(FullScreenUp());
    // Screen y grows upwards: the bottom banner's centre lies below 150, the top one's above 1334
    // - 150 = 1184.
    EXPECT_LT(ScreenPointOf(presenter.BannerObject()).y, 150);
    Tap(gameButton);
    EXPECT_EQ(gameTaps, 1);
    Screenshot("ad_banner");
    // Shown again without hiding first: the banner has to move to the other edge.
    presenter.ShowBanner(AdBannerPosition::TopCenter);
    Step(1);
    EXPECT_GT(ScreenPointOf(presenter.BannerObject()).y, 1334 - 150);
    presenter.HideBanner();
    EXPECT_FALSE(BannerUp());
}

TEST_F(ScreenAdPresenterTest, ARewardedRequestThroughTheAdWrapperEarnsOnlyAfterTheCountdown) {
    ServiceSetup setup;
    setup.developmentBuild = false;
    setup.settings.ads.mode = ServiceSettings::AdsMode::Simulated;
    setup.settings.ads.rewardedSeconds = 2;
    setup.adPresenter = &presenter;
    ServiceSetup::Install(setup);
    Orvel_Ads::InitAds();
    ASSERT_TRUE(Orvel_Ads::Instance());
    std::vector<Result> results;
    auto record = [&results](Result r) { results.push_back(r); };
    engine::Time::SetTimeScale(0);

    Orvel_Ads::Instance()->ShowRewardedAd(record);
    // Eight frames fill the 2 s and earn Success. The second request is closed after two frames,
    // 0.5 s, and has to report Failed.
    Step(8);
    TapClose();
    EXPECT_EQ(results, std::vector<Result>{Result::Success});

    Orvel_Ads::Instance()->ShowRewardedAd(record);
    Step(2);
    TapClose();
    Step(2);
    EXPECT_EQ(results, (std::vector<Result>{Result::Success, Result::Failed}));
}

}  // namespace
