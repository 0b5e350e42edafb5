/*
 * Answers ad requests from scripted outcomes and flags, and records each load and successful show.
 * Loads set a ready flag per ad kind, Show consumes it and marks an ad as on screen, and
 * GrantReward and Close later send the remaining events when the caller chooses. State is changed
 * before the listener is called, so a handler can query the network or make its next request from
 * inside an event. The per-kind arrays share one index: 0 for interstitial, 1 for rewarded.
 */
#include "platform/ScriptedAdNetwork.h"

#include "engine/core/Time.h"
#include "platform/AdListener.h"

namespace platform {
namespace {

constexpr int kErrorNoFill = 204;
constexpr int kErrorDisplay = -23;

}  // namespace

void ScriptedAdNetwork::Initialize(const std::string& sdkKey, std::function<void()> initialized) {
    sdkKey_ = sdkKey;
    initializedCallback_ = std::move(initialized);
    if (initializeAtOnce_) FinishInit();
}

void ScriptedAdNetwork::FinishInit() {
    if (initialized_) return;
    // Set before the callback runs, so loads requested from inside it can already fill.
    initialized_ = true;
    // Moving the callback into a local means it runs at most once, and an empty one is skipped.
    if (auto callback = std::move(initializedCallback_)) callback();
}

void ScriptedAdNetwork::ScriptLoads(AdKind kind, std::vector<bool> filled) {
    // Appends, so outcomes scripted earlier and not yet used are still played first.
    script_[Index(kind)].insert(script_[Index(kind)].end(), filled.begin(), filled.end());
}

void ScriptedAdNetwork::FailNextDisplay(AdKind kind) {
    failNextDisplay_[Index(kind)] = true;
}

void ScriptedAdNetwork::Load(AdKind kind, const std::string& adUnitId) {
    int i = Index(kind);
    // Recorded before the outcome is decided, so failed loads are counted too.
    loadTimes_[i].push_back(engine::Time::unscaledTime());
    lastUnit_[i] = adUnitId;
    // A load before initialization fails without using up a scripted outcome. Afterwards, with
    // {false, true} scripted, the first load fails, the second fills, and the third fills because
    // the script is empty.
    bool filled = initialized_;
    if (filled && !script_[i].empty()) {
        filled = script_[i].front();
        script_[i].pop_front();
    }
    // A failed load also clears an ad that was ready from an earlier load.
    ready_[i] = filled;
    if (!listener_) return;
    if (kind == AdKind::Rewarded) {
        if (filled)
            listener_->OnRewardedAdLoadedEvent();
        else
            listener_->OnRewardedAdLoadFailedEvent(kErrorNoFill);
    } else {
        if (filled)
            listener_->OnInterstitialLoadedEvent();
        else
            listener_->OnInterstitialLoadFailedEvent(kErrorNoFill);
    }
}

bool ScriptedAdNetwork::IsReady(AdKind kind, const std::string&) const {
    return ready_[Index(kind)];
}

void ScriptedAdNetwork::Show(AdKind kind, const std::string& adUnitId) {
    int i = Index(kind);
    lastUnit_[i] = adUnitId;
    bool rewarded = kind == AdKind::Rewarded;
    // An ad already on screen blocks a show of either kind. Any refusal spends the armed display
    // failure and the loaded ad, so the caller has to load again before retrying.
    if (!ready_[i] || failNextDisplay_[i] || showing_) {
        failNextDisplay_[i] = false;
        ready_[i] = false;
        if (!listener_) return;
        if (rewarded)
            listener_->OnRewardedAdFailedToDisplayEvent(kErrorDisplay);
        else
            listener_->OnInterstitialAdFailedToDisplayEvent(kErrorDisplay);
        return;
    }
    ready_[i] = false;
    ++shows_[i];
    showing_ = true;
    showingKind_ = kind;
    // A flag and not a count: a second rewarded display before GrantReward still leaves one reward
    // to send. Showing an interstitial leaves a pending reward as it is.
    if (rewarded) rewardDue_ = true;
    if (!listener_) return;
    if (rewarded)
        listener_->OnRewardedAdDisplayedEvent();
    else
        listener_->OnInterstitialDisplayedEvent();
}

void ScriptedAdNetwork::GrantReward() {
    if (!rewardDue_) return;
    rewardDue_ = false;
    if (listener_) listener_->OnRewardedAdReceivedRewardEvent();
}

void ScriptedAdNetwork::Close() {
    if (!showing_) return;
    // Cleared before the hidden event, so its handler can show the next ad at once. A pending
    // reward is kept.
    showing_ = false;
    if (!listener_) return;
    if (showingKind_ == AdKind::Rewarded)
        listener_->OnRewardedAdHiddenEvent();
    else
        listener_->OnInterstitialHiddenEvent();
}

void ScriptedAdNetwork::CreateBanner(const std::string& adUnitId, AdBannerPosition position) {
    bannerExists_ = true;
    // A new banner starts hidden, even if the previous one was on screen; ShowBanner makes it
    // visible and may move it.
    bannerShown_ = false;
    bannerUnit_ = adUnitId;
    bannerPosition_ = position;
}

void ScriptedAdNetwork::ShowBanner(const std::string&, AdBannerPosition position) {
    if (!bannerExists_) return;
    bannerShown_ = true;
    bannerPosition_ = position;
}

void ScriptedAdNetwork::HideBanner(const std::string&) {
    bannerShown_ = false;
}

void ScriptedAdNetwork::DestroyBanner(const std::string&) {
    bannerExists_ = false;
    bannerShown_ = false;
}

}  // namespace platform
