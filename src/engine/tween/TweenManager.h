#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Object;
class Transform;

// Runs every tween once per frame, after the routines (the frame loop's AfterUpdate): scaled tweens on the
// scaled delta, unscaled ones on the capped real delta. It joins the frame loop by itself when first used.
//
// Kills stop tweens where they are and never raise their on-complete. Only top-level tweens and sequences
// are matched; a sequence's children go with their sequence.
class TweenManager final : public EngineSystem {
  public:
    static TweenManager& Instance();

    // Each returns the number of tweens it killed.
    static int KillAll();
    // Every tween whose id is not one of `ids` (tweens without an id included).
    static int KillAllExcept(const std::vector<std::string>& ids);
    static int Kill(std::string_view id);
    // The tweens of exactly this target: a transform's tweens have its object as target, a component's
    // tweens the component.
    static int KillTarget(const Object* target);
    static int KillTarget(const Transform& transform);
    static void PauseAll();
    static void PlayAll();
    // The ease of new tweens; out-quad unless changed.
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
    // Live top-level tweens and sequences.
    static int ActiveCount();
    // Drops every tween at once, raising nothing, and restores the default ease (between tests, at exit).
    static void Reset();

    void AfterUpdate() override;
    void ObjectDestroyed(GameObject* object) override;
    void ComponentDestroyed(Component* component) override;
    void RuntimeReset() override { Reset(); }

    // For the tween handles.
    void Add(std::shared_ptr<detail::TweenCore> core);
    void Rewatch(detail::TweenCore& core);

  private:
    TweenManager();
    void Step(float scaledDelta, float unscaledDelta);
    void Deliver();
    void Compact();
    void Watch(detail::TweenCore& core);
    void Unwatch(detail::TweenCore& core);
    void KillLinkedTo(const Object* object);
    template <class Pred>
    int KillWhere(Pred pred);

    std::vector<std::shared_ptr<detail::TweenCore>> active_;
    std::vector<std::shared_ptr<detail::TweenCore>> added_;  // made during the pass; join after it
    std::vector<detail::TweenEvent> events_;
    // How many listed tweens have each object as target or link, so destroying an unrelated object costs one
    // look-up.
    std::unordered_map<const Object*, int> watched_;
    bool updating_ = false;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
