#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, z rotation and scale of an object, and for UI objects the rect part (anchors, pivot, anchored
// position, size). Local values are stored; world values are derived through the parent chain.
//
// For an object with a rect under a parent with a rect, the local position is derived from the anchors:
// the pivot sits at anchoredPosition from the anchor reference point inside the parent's rect, and the size
// is sizeDelta plus the anchors' span of the parent's size. Local z is kept but all maths is 2D affine.
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner), changedAt_(++epoch_) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    // Local values.
    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 p);
    float localRotation() const { return rotation_; }  // degrees about z, not wrapped
    void SetLocalRotation(float degrees) { rotation_ = degrees, Changed(); }
    Vec3 localScale() const { return scale_; }
    void SetLocalScale(Vec3 s) { scale_ = s, Changed(); }

    // World values.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;  // world degrees about z
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;
    Vec2 up() const;     // world direction of local +y
    Vec2 right() const;  // world direction of local +x

    Affine2 LocalMatrix() const;
    Affine2 LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
    Vec2 TransformDirection(Vec2 local) const;

    // Rect part. An object has one once any rect value is set (or the loader gives it one).
    bool hasRect() const { return hasRect_; }
    void EnableRect();
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v) { SetRectPart(anchorMin_, v); }
    void SetAnchorMax(Vec2 v) { SetRectPart(anchorMax_, v); }
    void SetAnchors(Vec2 mn, Vec2 mx) { SetRectPart(anchorMin_, mn), SetRectPart(anchorMax_, mx); }
    void SetPivot(Vec2 v) { SetRectPart(pivot_, v); }
    void SetAnchoredPosition(Vec2 v) { SetRectPart(anchoredPosition_, v); }
    void SetSizeDelta(Vec2 v) { SetRectPart(sizeDelta_, v); }
    // Offsets of the rect's corners from its anchors (what stretch layouts and the safe area write).
    Vec2 offsetMin() const { return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_); }
    Vec2 offsetMax() const { return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2{1, 1} - pivot_); }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // The resolved size, and the rect in local space (its lower-left corner is -pivot * size).
    Vec2 size() const;
    Rect rect() const;
    // Sets the size along one axis so that it is `value` whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float value);
    // The rect's four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec2 out[4]) const;

    // Counts every change of any transform (and of any parent link): systems that mirror poses elsewhere
    // (physics) skip their sync while it has not moved.
    static uint64_t changeEpoch() { return epoch_; }
    // Notes a change of this transform or of its parent link: its derived values and those of everything
    // under it are worked out again, while every other transform keeps its own.
    void Changed() { changedAt_ = ++epoch_; }
    // The latest change of this transform or of any above it: every derived value depends on that chain only.
    uint64_t ChainStamp() const;
    uint64_t ownStamp() const { return changedAt_; }  // this transform's own last change

  private:
    static inline uint64_t epoch_ = 0;
    Vec2 ParentAnchorReference() const;  // parent-local point the anchored position is measured from
    // Sets one rect value; a real change tells the UI layout (see GameObject::MarkLayoutChanged).
    void SetRectPart(Vec2& part, Vec2 v);
    void RectChanged();

    GameObject* owner_;
    Vec3 position_{};  // local position of objects without a rect-parent pair
    float rotation_ = 0;
    Vec3 scale_{1, 1, 1};

    bool hasRect_ = false;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    float rectZ_ = 0;

    uint64_t changedAt_;  // the epoch of this transform's own last change
    // Derived values as of the epoch they were worked out in (never, to begin with), kept until the chain
    // changes after that: a world value would otherwise walk the parent chain again for every level of it.
    mutable uint64_t sizeAt_ = 0, localAt_ = 0, worldAt_ = 0, positionAt_ = 0;
    mutable Vec2 size_{};
    mutable Affine2 local_{}, world_{};
    mutable Vec3 worldPosition_{};
};

}  // namespace engine
