/*
 * Derives local and world poses from stored values and, for rects, from the parent's size and the
 * anchors. Each derived value is cached with the epoch it was computed in and reused while
 * ChainStamp is no later. Setters therefore call Changed after writing, and rect changes also go
 * on to the owner's layout marking.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// Walks to the root on each call, so a change to an ancestor outdates the caches below it without
// visiting any children.
uint64_t Transform::ChainStamp() const {
    uint64_t latest = changedAt_;
    for (const Transform* p = parent(); p; p = p->parent()) latest = std::max(latest, p->changedAt_);
    return latest;
}

// Needs a parent, which it does not check. For a parent rect of 200x100 with pivot 0.5, anchors
// (0,0) to (0.5,1) span (-100,-50) to (0,50); a pivot of 0.5 here gives (-50,0).
Vec2 Transform::ParentAnchorReference() const {
    Transform* p = parent();
    Rect pr = p->rect();
    Vec2 amin = pr.min() + Vec2::Scale(anchorMin_, pr.size());
    Vec2 amax = pr.min() + Vec2::Scale(anchorMax_, pr.size());
    return Vec2::Lerp(amin, amax, 0) + Vec2::Scale(amax - amin, pivot_);
}

void Transform::RectChanged() {
    if (owner_) owner_->MarkLayoutChanged(false);
}

void Transform::SetRectPart(Vec2& part, Vec2 v) {
    Changed();
    // The first rect value set counts as a change even when it equals the default, because the
    // object gains its rect here.
    if (hasRect_ && part == v) return;
    hasRect_ = true;
    part = v;
    Changed();
    RectChanged();
}

void Transform::EnableRect() {
    Changed();
    if (hasRect_) return;
    hasRect_ = true;
    Changed();
    RectChanged();
}

Vec3 Transform::localPosition() const {
    Transform* p = parent();
    if (hasRect_ && p && p->hasRect_) {
        Vec2 ref = ParentAnchorReference();
        return {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, rectZ_};
    }
    return position_;
}

// The inverse of localPosition: with a rect pair, the anchored position is solved from the wanted
// point. For a reference of (-50,0), a target of (10,20) stores (60,20).
void Transform::SetLocalPosition(Vec3 v) {
    Changed();
    Transform* p = parent();
    if (hasRect_ && p && p->hasRect_) {
        const Vec2 ap = v.xy() - ParentAnchorReference();
        rectZ_ = v.z;
        Changed();
        // A change in z alone gets a new stamp but does not mark the layout.
        if (ap == anchoredPosition_) return;
        anchoredPosition_ = ap;
        Changed();
        RectChanged();
        return;
    }
    if (hasRect_ && !(position_ == v)) RectChanged();
    position_ = v;
    Changed();
}

Vec2 Transform::size() const {
    if (sizeAt_ >= ChainStamp()) return size_;
    Transform* p = parent();
    // With anchors 0 to 1 under a parent 200 wide, a sizeDelta of -20 gives 180. Without a rect
    // parent the anchors have no effect.
    size_ = !p || !p->hasRect_ ? sizeDelta_ : sizeDelta_ + Vec2::Scale(anchorMax_ - anchorMin_, p->size());
    sizeAt_ = epoch_;
    return size_;
}

Rect Transform::rect() const {
    Vec2 s = size();
    Vec2 mn = -Vec2::Scale(s, pivot_);
    return {mn.x, mn.y, s.x, s.y};
}

void Transform::SetSizeWithCurrentAnchors(int axis, float value) {
    EnableRect();
    Transform* p = parent();
    float span = 0;
    if (p && p->hasRect_)
        span = (axis == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y) *
               (axis == 0 ? p->size().x : p->size().y);
    const Vec2 before = sizeDelta_;
    // Takes off what size() will add back: for value 50 and a span of 200, sizeDelta becomes -150.
    // An axis other than 0 means y.
    if (axis == 0)
        sizeDelta_.x = value - span;
    else
        sizeDelta_.y = value - span;
    Changed();
    if (!(before == sizeDelta_)) RectChanged();
}

void Transform::SetOffsetMin(Vec2 v) {
    // Read before anything is written, since the opposite corner must stay put. From offsets -50
    // and 50 with pivot 0.5, a new minimum of -30 gives size 80 and anchored position 10, so the
    // maximum is still 50.
    Vec2 omax = offsetMax();
    Vec2 size = omax - v;
    SetRectPart(sizeDelta_, size);
    SetRectPart(anchoredPosition_, v + Vec2::Scale(size, pivot_));
}

void Transform::SetOffsetMax(Vec2 v) {
    Vec2 omin = offsetMin();
    Vec2 size = v - omin;
    SetRectPart(sizeDelta_, size);
    SetRectPart(anchoredPosition_, omin + Vec2::Scale(size, pivot_));
}

void Transform::GetWorldCorners(Vec2 out[4]) const {
    Rect r = rect();
    Affine2 m = LocalToWorld();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

Affine2 Transform::LocalMatrix() const {
    // Checks the whole chain, not just this transform, because a rect's local position depends on
    // the parent's size.
    if (localAt_ < ChainStamp()) {
        local_ = Affine2::TRS(localPosition().xy(), rotation_, {scale_.x, scale_.y});
        localAt_ = epoch_;
    }
    return local_;
}

Affine2 Transform::LocalToWorld() const {
    if (worldAt_ >= ChainStamp()) return world_;
    // Multiplied from this object up, as ever, so that the values are the same to the last bit.
    Affine2 m = LocalMatrix();
    for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    world_ = m;
    worldAt_ = epoch_;
    return m;
}

Vec3 Transform::position() const {
    if (positionAt_ >= ChainStamp()) return worldPosition_;
    Transform* p = parent();
    Vec3 lp = localPosition();
    if (!p) {
        worldPosition_ = lp;
    } else {
        Vec2 w = p->LocalToWorld().Apply(lp.xy());
        // Z is a plain sum up the chain, untouched by scale or rotation; SetPosition subtracts it
        // the same way.
        worldPosition_ = {w.x, w.y, lp.z + p->position().z};
    }
    positionAt_ = epoch_;
    return worldPosition_;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    Vec2 l = p->WorldToLocal().Apply(world.xy());
    SetLocalPosition({l.x, l.y, world.z - p->position().z});
}

// Adds angles without wrapping, so 270 under 180 gives 450.
float Transform::rotation() const {
    float r = rotation_;
    for (Transform* p = parent(); p; p = p->parent()) r += p->rotation_;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    Changed();
    Transform* p = parent();
    rotation_ = worldDegrees - (p ? p->rotation() : 0.0f);
    Changed();
}

// Multiplies scales per axis and ignores the rotations between levels.
Vec2 Transform::lossyScale() const {
    Vec2 s{scale_.x, scale_.y};
    for (Transform* p = parent(); p; p = p->parent()) s = Vec2::Scale(s, {p->scale_.x, p->scale_.y});
    return s;
}

// Applies rotation only, so the vector keeps its length whatever the scale.
Vec2 Transform::TransformDirection(Vec2 local) const {
    float r = rotation() * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {c * local.x - s * local.y, s * local.x + c * local.y};
}

Vec2 Transform::up() const {
    return TransformDirection({0, 1});
}
Vec2 Transform::right() const {
    return TransformDirection({1, 0});
}

}  // namespace engine
