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
    auto request = sdk_->RequestReviewFlow();
    co_await engine::WaitUntil{[request] { return request->isDone; }};
    if (request->failed) co_return;
    auto launch = sdk_->LaunchReviewFlow();
    co_await engine::WaitUntil{[launch] { return launch->isDone; }};
}

void Orvel_Review::OnDestroy() {
    if (instance == this) instance = nullptr;
}
