/*
 * Keeps the state of the simulated ads without drawing them. closed_ holds the caller's handler
 * and also marks that a full-screen ad is up: ShowFullScreen sets it, AfterUpdate counts the time
 * down, and Finish clears it and reports the result. The banner is separate state that the
 * countdown does not touch.
 */
#include "platform/HeadlessAdPresenter.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace platform {

HeadlessAdPresenter::HeadlessAdPresenter() {
    engine::Runtime::AddSystem(this);
}

HeadlessAdPresenter::~HeadlessAdPresenter() {
    engine::Runtime::RemoveSystem(this);
}

void HeadlessAdPresenter::ShowFullScreen(AdKind kind, float seconds, std::function<void(bool)> closed) {
    // Done before the fields change, so Hidden and the old handler still see the old ad's kind.
    if (closed_) Finish(false);
    kind_ = kind;
    remaining_ = seconds > 0 ? seconds : 0;
    countdownOver_ = false;
    closed_ = std::move(closed);
    Shown();
}

void HeadlessAdPresenter::ShowBanner(AdBannerPosition position) {
    bannerShown_ = true;
    bannerPosition_ = position;
}

void HeadlessAdPresenter::HideBanner() {
    bannerShown_ = false;
}

void HeadlessAdPresenter::Close() {
    // A 5-second ad closed after 3 seconds has 2 left, so its handler gets false.
    if (closed_) Finish(remaining_ <= 0);
}

void HeadlessAdPresenter::AfterUpdate() {
    // countdownOver_ limits CountdownEnded to one call per ad, even when an override leaves the ad
    // open.
    if (!closed_ || countdownOver_) return;
    remaining_ -= engine::Time::unscaledDeltaTime();
    if (remaining_ > 0) return;
    remaining_ = 0;
    countdownOver_ = true;
    CountdownEnded();
}

void HeadlessAdPresenter::Finish(bool rewarded) {
    // Cleared before the call: the handler may show the next ad.
    auto closed = std::move(closed_);
    // A moved-from std::function is not guaranteed to be empty, and IsShowing relies on this one
    // being so.
    closed_ = nullptr;
    Hidden();
    closed(rewarded);
}

}  // namespace platform
