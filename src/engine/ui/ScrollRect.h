#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Drags a content rect inside a viewport, with inertia after release and the content kept inside the
// viewport (clamped). A drag that begins on a button inside the content scrolls, and that press then ends
// without a click (the event system hands drags to the nearest drag handler above the pressed object).
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                   public IPointerDownHandler {
public:
    Ref<GameObject> content;
    Ref<GameObject> viewport;  // unset: this object
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after one second

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // 0..1 along each axis: (0, 0) shows the content's bottom-left, (0, 1) its top.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }
    void SetHorizontalNormalizedPosition(float h) { SetNormalizedPosition({h, normalizedPosition().y}); }

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void Serialize(Archive& ar) override;

private:
    GameObject* View() const;
    // Content offset range (in the viewport's local units) along each axis that keeps it covering the view.
    void Bounds(Vec2& minPos, Vec2& maxPos) const;
    void Clamp();
    Vec2 ScreenToViewLocal(Vec2 screen) const;

    bool dragging_ = false;
    Vec2 velocity_;
    Vec2 dragStartLocal_, contentStart_;
    Vec2 lastPos_;
};

}  // namespace engine
