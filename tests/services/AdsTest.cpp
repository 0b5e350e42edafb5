/*
 * Drives the ad wrapper over a scripted network and checks what the game gets back: one answer per
 * rewarded request, retries after failed loads, and the state of interstitials and banners. A test
 * starts the wrapper, makes a request, then plays the network's part by granting a reward or
 * closing the ad. Answers collect in one shared list in the order they arrive. Step runs frames of
 * 0.25 s, so four of them make a second. Changes to the setup need a Reinstall before the wrapper
 * is started.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ServicesTest.h"
#include "platform/HeadlessAdPresenter.h"
#include "platform/ScriptedAdNetwork.h"
#include "services/Orvel_Ads.h"

namespace {

using platform::AdBannerPosition;
using platform::AdKind;

class Ads : public ServicesTest {
  protected:
    // Starts the wrapper over a scripted network; the test keeps steering it.
    platform::ScriptedAdNetwork& Start(bool initializeAtOnce = true) {
        // The reference is taken before the move. Moving the unique_ptr hands over ownership but
        // leaves the object where it is, so the reference stays good for as long as the wrapper
        // keeps the network.
        auto network = std::make_unique<platform::ScriptedAdNetwork>(initializeAtOnce);
        platform::ScriptedAdNetwork& ref = *network;
        Orvel_Ads::InitAdsWith(std::move(network));
        return ref;
    }
    Orvel_Ads& ads() { return *Orvel_Ads::Instance(); }
    void Request() {
        ads().ShowRewardedAd([this](Result r) { answers.push_back(r); });
    }
    // Differences between the times of successive loads.
    static std::vector<double> Gaps(const std::vector<double>& times) {
        // A list of n times gives n - 1 gaps, and an empty or single-entry list gives none. Loads
        // at 0, 2 and 6 give {2, 4}.
        std::vector<double> gaps;
        for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
        return gaps;
    }

    std::vector<Result> answers;
};

TEST_F(Ads, SwitchedOffAdsGrantEveryRequestAtOnceAndShowNothing) {
    enum class Off { DevelopmentBuild, RemovedAds, NoAdNetwork };
    for (Off off : {Off::DevelopmentBuild, Off::RemovedAds, Off::NoAdNetwork}) {
        SCOPED_TRACE(static_cast<int>(off));
        engine::Runtime::Reset();
        answers.clear();
        setup.developmentBuild = off == Off::DevelopmentBuild;
        // Captures off by value, because setup outlives the loop variable.
        setup.isRemoveAds = [off] { return off == Off::RemovedAds; };
        Reinstall();
        platform::ScriptedAdNetwork* network = nullptr;
        if (off == Off::NoAdNetwork)
            Orvel_Ads::InitAdsWith(nullptr);
        else
            network = &Start();

        Request();
        EXPECT_EQ(answers, std::vector<Result>{Result::Success});  // inside the call
        // A second request shows that the grant is not a one-time matter. The count is read again
        // after ten frames to catch an answer that comes twice.
        Request();
        EXPECT_EQ(answers.size(), 2u);
        ads().ShowInterstitial();
        ads().ShowBanner(AdBannerPosition::BottomCenter);
        EXPECT_FALSE(ads().IsBanner());
        Step(10);
        EXPECT_EQ(answers.size(), 2u);
        // In the NoAdNetwork round there is no network to ask, so the pointer is still null.
        if (network) {
            EXPECT_EQ(network->ShowCount(AdKind::Rewarded), 0);
            EXPECT_EQ(network->ShowCount(AdKind::Interstitial), 0);
            EXPECT_FALSE(network->IsBannerShown());
        }
    }
}

TEST_F(Ads, EveryRewardedRequestIsAnsweredExactlyOnce) {
    enum class Ending {
        RewardThenClose,
        CloseThenReward,
        CloseOnly,
        RewardAFrameAfterClose,
        DisplayFails,
        NothingLoaded,
        SdkNotStarted
    };
    struct Case {
        const char* name;
        Ending ending;
        Result result;
    };
    const Case cases[] = {
        {"reward, then close", Ending::RewardThenClose, Result::Success},
        {"close, then reward in the same frame", Ending::CloseThenReward, Result::Success},
        {"close without reward", Ending::CloseOnly, Result::Failed},
        {"reward a frame after the close", Ending::RewardAFrameAfterClose, Result::Failed},
        {"display fails", Ending::DisplayFails, Result::Failed},
        {"no ad loaded", Ending::NothingLoaded, Result::Failed},
        {"SDK not started", Ending::SdkNotStarted, Result::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        // Work still queued from the previous case would otherwise run in this one and add to its
        // answers.
        MainThreadQueue::Instance().Clear();
        answers.clear();
        auto& network = Start(c.ending != Ending::SdkNotStarted);
        // The network starts at once in this case, so a further load is scripted to fail, which
        // leaves no ad for the request.
        if (c.ending == Ending::NothingLoaded) {
            network.ScriptLoads(AdKind::Rewarded, {false});
            ads().LoadRewardedAd();
        }
        if (c.ending == Ending::DisplayFails) network.FailNextDisplay(AdKind::Rewarded);
        Step();

        Request();
        switch (c.ending) {
            case Ending::RewardThenClose:
                network.GrantReward();
                network.Close();
                break;
            case Ending::CloseThenReward:
                network.Close();
                network.GrantReward();
                break;
            case Ending::CloseOnly:
                network.Close();
                // The answer is held back because a reward may still follow the close within the
                // same frame, as in CloseThenReward.
                EXPECT_TRUE(answers.empty()) << "answered before the frame was over";
                break;
            case Ending::RewardAFrameAfterClose:
                network.Close();
                // The frame that ends here settles the request as failed, so the reward below
                // comes too late to change it.
                Step();
                network.GrantReward();
                break;
            // The remaining three endings are decided by the request itself, with no ad on screen
            // to steer.
            default:
                break;
        }
        // Two seconds of frames give a surplus answer time to turn up; comparing the whole list
        // then catches both a missing and a doubled one.
        Step(8);
        EXPECT_EQ(answers, std::vector<Result>{c.result});
        // Whatever happened, the next ad is ready (or loading) for the next request.
        EXPECT_FALSE(network.IsShowing());
    }
}

TEST_F(Ads, ARequestWhileAnAdIsOnScreenFailsAndTheFirstKeepsItsAd) {
    auto& network = Start();
    // The number tells which request was answered and its sign how: -2 is the second request
    // failing, 1 the first succeeding.
    std::vector<int> order;
    ads().ShowRewardedAd([&](Result r) { order.push_back(r == Result::Success ? 1 : -1); });
    ads().ShowRewardedAd([&](Result r) { order.push_back(r == Result::Success ? 2 : -2); });
    EXPECT_EQ(order, std::vector<int>{-2});
    network.GrantReward();
    network.Close();
    Step(4);
    EXPECT_EQ(order, (std::vector<int>{-2, 1}));
    EXPECT_EQ(network.ShowCount(AdKind::Rewarded), 1);
}

TEST_F(Ads, ACallbackMayAskForTheNextAd) {
    auto& network = Start();
    ads().ShowRewardedAd([this](Result first) {
        answers.push_back(first);
        // The inner request uses the plain callback, so the chain stops after two ads.
        Request();
    });
    network.Close();        // the next ad loads at the close...
    network.GrantReward();  // ...so the request made inside the answer shows it
    // No frame has run since the close, so the first answer was delivered inside GrantReward.
    EXPECT_EQ(network.ShowCount(AdKind::Rewarded), 2);
    network.GrantReward();
    network.Close();
    Step(4);
    EXPECT_EQ(answers, (std::vector<Result>{Result::Success, Result::Success}));
}

TEST_F(Ads, FailedLoadsBackOffOnRealTimeAndALoadResetsTheDelay) {
    engine::Time::SetTimeScale(0);  // paused game: the retries go on
    // Initialisation is held back so that the load scripts are in place before the first load.
    auto& network = Start(false);
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded})
        network.ScriptLoads(kind, {false, false, false, false, false, false, false, true});
    network.FinishInit();
    // Runs 200 s. The seven waits add up to 190 s, so the eighth load, the good one, falls within
    // it.
    Step(4 * 200);

    // The wait doubles from 2 s and stops growing at 64 s, which is why the last two are equal.
    const std::vector<double> backOff = {2, 4, 8, 16, 32, 64, 64};
    EXPECT_EQ(Gaps(network.LoadTimes(AdKind::Interstitial)), backOff);
    EXPECT_EQ(Gaps(network.LoadTimes(AdKind::Rewarded)), backOff);
    EXPECT_EQ(ads().retryAttempt_Reward, 0);

    // After a good load the next failure waits 2 s again.
    network.ScriptLoads(AdKind::Rewarded, {false});
    Request();
    network.GrantReward();
    network.Close();  // loads the next one at once: it fails
    double closedAt = engine::Time::unscaledTime();
    Step(4 * 3);
    const auto& times = network.LoadTimes(AdKind::Rewarded);
    // Eight loads from the first part, the failed one at the close and its retry. The 3 s stepped
    // above cover the 2 s wait.
    ASSERT_EQ(times.size(), 10u);
    // Exact comparison works because frame times are multiples of 0.25, which a double holds
    // without rounding.
    EXPECT_EQ(times[8], closedAt);
    EXPECT_EQ(times[9] - times[8], 2.0);
    EXPECT_EQ(answers, std::vector<Result>{Result::Success});
}

TEST_F(Ads, InterstitialAndBannerShowOutsideDevelopmentBuilds) {
    setup.settings.ads.adUnitId_Banner = "banner-unit";
    setup.settings.ads.adUnitId_Interstitial = "interstitial-unit";
    Reinstall();
    auto& network = Start();
    EXPECT_TRUE(network.BannerExists());
    EXPECT_FALSE(network.IsBannerShown());
    EXPECT_EQ(network.BannerAdUnit(), "banner-unit");

    ads().ShowInterstitial();
    EXPECT_EQ(network.ShowCount(AdKind::Interstitial), 1);
    EXPECT_EQ(network.LastAdUnit(AdKind::Interstitial), "interstitial-unit");
    ads().ShowInterstitial();  // nothing loaded while it is on screen: not queued either
    network.Close();
    // The total of two below proves that the request made while the first ad was up was dropped.
    ads().ShowInterstitial();
    EXPECT_EQ(network.ShowCount(AdKind::Interstitial), 2);

    ads().ShowBanner(AdBannerPosition::BottomCenter);
    EXPECT_TRUE(ads().IsBanner());
    EXPECT_TRUE(network.IsBannerShown());
    // False hides the banner but keeps it for later; true, further down, destroys it.
    ads().HideBanner(false);
    EXPECT_FALSE(ads().IsBanner());
    EXPECT_FALSE(network.IsBannerShown());
    EXPECT_TRUE(network.BannerExists());
    ads().HideBanner(true);
    EXPECT_FALSE(network.BannerExists());
}

TEST_F(Ads, SimulatedAdsCountDownAndRewardOnlyAFullView) {
    platform::HeadlessAdPresenter presenter;
    setup.settings.ads.mode = ServiceSettings::AdsMode::Simulated;
    setup.settings.ads.rewardedSeconds = 5;
    setup.settings.ads.sdkKey = "key-from-settings";
    setup.adPresenter = &presenter;
    Reinstall();
    // InitAds picks the network from the installed settings, unlike InitAdsWith, which is handed
    // one.
    Orvel_Ads::InitAds();
    EXPECT_EQ(ads().sdkKey, "key-from-settings");

    Request();
    EXPECT_TRUE(presenter.IsShowing());
    Step(19);  // 4.75 s
    EXPECT_TRUE(answers.empty());
    // The twentieth frame completes the 5 s, and the reward is answered in that same frame.
    Step(1);
    EXPECT_EQ(answers, std::vector<Result>{Result::Success});

    Request();
    // Only 2 of the 5 seconds have passed at the close, so this view earns no reward.
    Step(8);
    presenter.Close();  // early
    Step(1);
    EXPECT_EQ(answers, (std::vector<Result>{Result::Success, Result::Failed}));

    ads().ShowBanner(AdBannerPosition::BottomCenter);
    EXPECT_TRUE(presenter.IsBannerShown());
    ads().HideBanner(false);
    EXPECT_FALSE(presenter.IsBannerShown());
}

}  // namespace
