/*
 * Drives the in-app review as a routine on a component created on demand: ShowReview starts
 * SetReview, which waits for the request to finish, then launches the prompt and waits for that.
 */
#include "services/Orvel_Review.h"

#include "engine/core/GameObject.h"
#include "services/ServiceSetup.h"

Orvel_Review* Orvel_Review::Instance() {
    if (instance) return instance;
    const ServiceSetup& setup = ServiceSetup::Current();
    engine::GameObject* object = engine::GameObject::Create("ReviewManager");
    Orvel_Review* review = object->AddComponent<Orvel_Review>();
    review->sdk_ = std::make_unique<platform::ReviewSdk>(setup.EventLogFile(), setup.reviewPresenter);
    instance = review;
    return review;
}

void Orvel_Review::ShowReview() {
    StartRoutine(SetReview());
}

engine::Routine Orvel_Review::SetReview() {
    // The operations live in this frame; the waits only look at them (GCC 12 mishandles co_await temporaries
    // that own such captures).
    std::shared_ptr<const platform::ReviewSdk::Operation> request = sdk_->RequestReviewFlow();
    const platform::ReviewSdk::Operation* requested = request.get();
    co_await engine::WaitUntil{[requested] { return requested->isDone; }};
    // A failed request ends the routine quietly, with no prompt and no retry.
    if (requested->failed) co_return;
    std::shared_ptr<const platform::ReviewSdk::Operation> launch = sdk_->LaunchReviewFlow();
    const platform::ReviewSdk::Operation* launched = launch.get();
    co_await engine::WaitUntil{[launched] { return launched->isDone; }};
}

void Orvel_Review::OnDestroy() {
    // The object is not marked to survive scene changes, so clearing the pointer lets the next
    // Instance() call build a new one instead of returning a destroyed component.
    if (instance == this) instance = nullptr;
}
