#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "platform/ReviewSdk.h"

// Opens the store's in-app review prompt. Reports nothing back: the caller marks the review as done before
// asking, so it is never offered again whatever the store showed. Lives in the scene from its first use.
class Orvel_Review : public engine::Component {
  public:
    // Creates the "ReviewManager" object on first use (with ServiceSetup::Current()'s review presenter).
    static Orvel_Review* Instance();

    // Starts SetReview.
    void ShowReview();
    // Requests the review flow; on success launches it and waits until it is dismissed.
    engine::Routine SetReview();

    platform::ReviewSdk& Sdk() { return *sdk_; }

    void OnDestroy() override;

  private:
    static inline Orvel_Review* instance = nullptr;
    std::unique_ptr<platform::ReviewSdk> sdk_;
};
