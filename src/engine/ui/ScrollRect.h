#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Drags a content rect (a child of the viewport) inside the viewport, with inertia after release, the
// content kept covering the viewport (clamped; a content smaller than the viewport rests at its top or
// left). A press stops the glide. A drag that begins on a button inside the content scrolls, and that
// button's press then ends without a click (the event system hands drags to the nearest drag handler
// above the pressed object). Each frame the content moved (by a drag, the glide, or code) the value-changed
// bindings and listeners run with the normalized position.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    Ref<GameObject> content;
    Ref<GameObject> viewport;  // unset: this object
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after one second
    std::vector<MethodBinding> onValueChanged;

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }
    // 0..1 along each axis: x 0 shows the content's left end, y 1 its top.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }
    void SetHorizontalNormalizedPosition(float h) { SetNormalizedPosition({h, normalizedPosition().y}); }
    void AddValueChangedListener(std::function<void(Vec2)> fn) { listeners_.push_back(std::move(fn)); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void Start() override;
    void LateUpdate() override;
    void Serialize(Archive& ar) override;

  private:
    GameObject* View() const;
    // The range of the content's anchored position, along each axis, that keeps it covering the view.
    void Bounds(Vec2& minPos, Vec2& maxPos) const;
    void Clamp();
    Vec2 ScreenToViewLocal(Vec2 screen) const;
    void NotifyIfMoved();

    bool dragging_ = false;
    Vec2 velocity_;
    Vec2 dragStartLocal_, contentStart_;
    Vec2 lastPos_;      // content position at the end of the last frame (for the velocity)
    Vec2 reportedPos_;  // content position last reported to the listeners
    std::vector<std::function<void(Vec2)>> listeners_;
};

}  // namespace engine
