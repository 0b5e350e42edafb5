/*
 * Keeps an interstitial and a rewarded ad loading through one component and answers at most one
 * waiting rewarded request. Starting the network leads to OnSdkInitialized, which makes the first
 * loads; a closed ad or a failed display loads the next one at once. A failed load only sets a
 * time, and Update loads again when it comes. Rewarded requests carry a number, so an answer that
 * was queued for one request cannot settle a later one.
 */
#include "services/Orvel_Ads.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "platform/HeadlessAdPresenter.h"
#include "platform/SimulatedAdNetwork.h"
#include "services/MainThreadQueue.h"
#include "services/ServiceSetup.h"

namespace {

// Slightly early, so sums of frame deltas do not miss the frame a delay ends on.
constexpr double kTimeEpsilon = 1e-6;

// 2^min(6, failures) seconds.
double RetryDelay(int failures) {
    // The first failure waits 2 s, the third 8 s, and the sixth and later ones 64 s.
    return static_cast<double>(1 << std::clamp(failures, 1, 6));
}

}  // namespace

void Orvel_Ads::InitAds() {
    const ServiceSetup& setup = ServiceSetup::Current();
    const ServiceSettings::Ads& ads = setup.settings.ads;
    std::unique_ptr<platform::AdNetwork> network;
    std::unique_ptr<platform::HeadlessAdPresenter> headless;
    // In other modes the network stays null, which Create takes to mean that ads are off.
    if (ads.mode == ServiceSettings::AdsMode::Simulated) {
        platform::IAdPresenter* presenter = setup.adPresenter;
        if (!presenter) {
            headless = std::make_unique<platform::HeadlessAdPresenter>();
            presenter = headless.get();
        }
        network = std::make_unique<platform::SimulatedAdNetwork>(*presenter, ads.rewardedSeconds,
                                                                 ads.interstitialSeconds);
    }
    Create(std::move(network), std::move(headless));
}

void Orvel_Ads::InitAdsWith(std::unique_ptr<platform::AdNetwork> network) {
    Create(std::move(network), nullptr);
}

void Orvel_Ads::Create(std::unique_ptr<platform::AdNetwork> network,
                       std::unique_ptr<platform::HeadlessAdPresenter> headless) {
    // A second start leaves the running component alone, and the network passed in is destroyed.
    if (instance) {
        engine::LogError("Orvel_Ads.InitAds: already started");
        return;
    }
    engine::GameObject* object = engine::GameObject::Create("AdsManager");
    Orvel_Ads* ads = object->AddComponent<Orvel_Ads>();
    engine::Scene::DontDestroyOnLoad(object);
    instance = ads;

    const ServiceSettings::Ads& settings = ServiceSetup::Current().settings.ads;
    ads->sdkKey = settings.sdkKey;
    ads->adUnitId_Interstitial = settings.adUnitId_Interstitial;
    ads->adUnitId_Reward = settings.adUnitId_Reward;
    ads->adUnitId_Banner = settings.adUnitId_Banner;
    ads->headless_ = std::move(headless);
    ads->network_ = std::move(network);
    // The component still exists without a network, so callers can use it as usual: AdsSwitchedOff
    // then returns true.
    if (!ads->network_) {
        engine::LogInfo("Ads are off");
        return;
    }
    // The ids and network_ are stored before this call because OnSdkInitialized uses them whenever
    // the callback comes.
    ads->network_->Initialize(ads->sdkKey, [ads] { ads->OnSdkInitialized(); });
}

void Orvel_Ads::OnSdkInitialized() {
    engine::LogInfo("Ads SDK initialised");
    // The flag comes first, as both load methods do nothing until it is set. The listener is in
    // place before the loads so that their results are heard.
    sdkReady_ = true;
    network_->SetListener(this);
    LoadInterstitial();
    LoadRewardedAd();
    network_->CreateBanner(adUnitId_Banner, platform::AdBannerPosition::BottomCenter);
}

bool Orvel_Ads::AdsSwitchedOff() const {
    const ServiceSetup& setup = ServiceSetup::Current();
    // A false result also means that network_ is set, and the show methods rely on this when they
    // use it without a check.
    return setup.developmentBuild || setup.IsRemoveAds() || !network_;
}

void Orvel_Ads::ShowRewardedAd(Callback callback) {
    // A non-empty cb is what marks a request as waiting, so an empty callback is replaced with one
    // that does nothing.
    if (!callback) callback = [](Result) {};
    if (cb) {
        engine::LogInfo("A rewarded ad is already on screen; the new request fails");
        callback(Result::Failed);
        return;
    }
    if (AdsSwitchedOff()) {
        // With ads switched off the player gets the reward without watching anything.
        callback(Result::Success);
        return;
    }
    if (sdkReady_ && network_->IsReady(platform::AdKind::Rewarded, adUnitId_Reward)) {
        // The callback and its number are stored before Show, so an event raised inside that call
        // already finds them.
        cb = std::move(callback);
        cbRequest_ = ++lastRequest_;
        network_->Show(platform::AdKind::Rewarded, adUnitId_Reward);
        return;
    }
    callback(Result::Failed);
}

void Orvel_Ads::ShowInterstitial() {
    if (AdsSwitchedOff() || !sdkReady_) return;
    if (network_->IsReady(platform::AdKind::Interstitial, adUnitId_Interstitial))
        network_->Show(platform::AdKind::Interstitial, adUnitId_Interstitial);
}

void Orvel_Ads::ShowBanner(platform::AdBannerPosition position) {
    if (AdsSwitchedOff()) return;
    network_->ShowBanner(adUnitId_Banner, position);
    isBanner = true;
}

void Orvel_Ads::HideBanner(bool destroy) {
    // Tests only for a network, not AdsSwitchedOff, so a banner already on screen can still be
    // taken down after ads are removed.
    if (network_) {
        network_->HideBanner(adUnitId_Banner);
        if (destroy) network_->DestroyBanner(adUnitId_Banner);
    }
    isBanner = false;
}

void Orvel_Ads::LoadInterstitial() {
    if (sdkReady_) network_->Load(platform::AdKind::Interstitial, adUnitId_Interstitial);
}

void Orvel_Ads::LoadRewardedAd() {
    if (sdkReady_) network_->Load(platform::AdKind::Rewarded, adUnitId_Reward);
}

void Orvel_Ads::Answer(uint64_t request, Result result) {
    // The first answer empties cb, so a second one for the same request does nothing.
    if (!cb || request != cbRequest_) return;
    // Cleared before the call: the callback may make the next request.
    Callback callback = std::move(cb);
    // A moved-from function has no guaranteed state, so it is emptied explicitly.
    cb = nullptr;
    callback(result);
}

void Orvel_Ads::AnswerClosedWithoutReward(uint64_t request) {
    // Repeats the test in Answer so that the log line appears only when a request really fails.
    if (!cb || request != cbRequest_) return;
    engine::LogInfo("Rewarded ad closed without a reward");
    Answer(request, Result::Failed);
}

void Orvel_Ads::OnInterstitialLoadedEvent() {
    // The next failure starts again from the 2 s delay.
    retryAttempt_Interstitial = 0;
}

void Orvel_Ads::OnInterstitialLoadFailedEvent(int) {
    ++retryAttempt_Interstitial;
    interstitialLoadAt_ = engine::Time::unscaledTime() + RetryDelay(retryAttempt_Interstitial);
}

void Orvel_Ads::OnInterstitialAdFailedToDisplayEvent(int) {
    LoadInterstitial();
}

void Orvel_Ads::OnInterstitialHiddenEvent() {
    LoadInterstitial();
}

void Orvel_Ads::OnRewardedAdLoadedEvent() {
    engine::LogInfo("Rewarded ad loaded");
    retryAttempt_Reward = 0;
}

void Orvel_Ads::OnRewardedAdLoadFailedEvent(int errorCode) {
    ++retryAttempt_Reward;
    double delay = RetryDelay(retryAttempt_Reward);
    engine::LogInfo("Rewarded ad failed to load (" + std::to_string(errorCode) + "); next try in " +
                    std::to_string(static_cast<int>(delay)) + " s");
    rewardLoadAt_ = engine::Time::unscaledTime() + delay;
}

void Orvel_Ads::OnRewardedAdDisplayedEvent() {
    engine::LogInfo("Rewarded ad displayed");
}

void Orvel_Ads::OnRewardedAdFailedToDisplayEvent(int errorCode) {
    LoadRewardedAd();
    engine::LogInfo("Rewarded ad failed to display (" + std::to_string(errorCode) + ")");
    Answer(cbRequest_, Result::Failed);
}

void Orvel_Ads::OnRewardedAdClickedEvent() {
    engine::LogInfo("Rewarded ad clicked");
}

void Orvel_Ads::OnRewardedAdHiddenEvent() {
    LoadRewardedAd();
    // If the reward came before the close, the request has been answered and nothing is left to
    // do.
    if (!cb) return;
    // A reward event may still follow the close: the request fails only if none came by the next frame.
    uint64_t request = cbRequest_;
    // Captures the number and looks the component up again, since it may be gone by the next
    // frame. If a new request has started by then, its number differs and it is left alone.
    MainThreadQueue::Instance().Post([request] {
        if (Orvel_Ads* ads = Instance()) ads->AnswerClosedWithoutReward(request);
    });
}

void Orvel_Ads::OnRewardedAdReceivedRewardEvent() {
    engine::LogInfo(cb ? "Rewarded ad granted its reward" : "Rewarded ad reward with no request waiting");
    Answer(cbRequest_, Result::Success);
}

void Orvel_Ads::Update() {
    double now = engine::Time::unscaledTime();
    if (interstitialLoadAt_ >= 0 && now + kTimeEpsilon >= interstitialLoadAt_) {
        // Cleared before the load, so that a failure reported during that call can set a new time
        // without it being overwritten. A negative time means that no retry is due.
        interstitialLoadAt_ = -1;
        LoadInterstitial();
    }
    if (rewardLoadAt_ >= 0 && now + kTimeEpsilon >= rewardLoadAt_) {
        rewardLoadAt_ = -1;
        LoadRewardedAd();
    }
}

void Orvel_Ads::OnDestroy() {
    // Only the registered component clears the pointer, so destroying another one leaves it
    // intact.
    if (instance == this) instance = nullptr;
}
