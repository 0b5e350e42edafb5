#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec2 Transform::ParentAnchorReference() const {
    Transform* p = parent();
    Rect pr = p->rect();
    Vec2 amin = pr.min() + Vec2::Scale(anchorMin_, pr.size());
    Vec2 amax = pr.min() + Vec2::Scale(anchorMax_, pr.size());
    return Vec2::Lerp(amin, amax, 0) + Vec2::Scale(amax - amin, pivot_);
}

Vec3 Transform::localPosition() const {
    Transform* p = parent();
    if (hasRect_ && p && p->hasRect_) {
        Vec2 ref = ParentAnchorReference();
        return {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, rectZ_};
    }
    return position_;
}

void Transform::SetLocalPosition(Vec3 v) {
    Touch();
    Transform* p = parent();
    if (hasRect_ && p && p->hasRect_) {
        anchoredPosition_ = v.xy() - ParentAnchorReference();
        rectZ_ = v.z;
        return;
    }
    position_ = v;
}

Vec2 Transform::size() const {
    Transform* p = parent();
    if (!p || !p->hasRect_) return sizeDelta_;
    Vec2 ps = p->size();
    return sizeDelta_ + Vec2::Scale(anchorMax_ - anchorMin_, ps);
}

Rect Transform::rect() const {
    Vec2 s = size();
    Vec2 mn = -Vec2::Scale(s, pivot_);
    return {mn.x, mn.y, s.x, s.y};
}

void Transform::SetSizeWithCurrentAnchors(int axis, float value) {
    Touch();
    hasRect_ = true;
    Transform* p = parent();
    float span = 0;
    if (p && p->hasRect_)
        span = (axis == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y) *
               (axis == 0 ? p->size().x : p->size().y);
    if (axis == 0)
        sizeDelta_.x = value - span;
    else
        sizeDelta_.y = value - span;
}

void Transform::SetOffsetMin(Vec2 v) {
    Touch();
    Vec2 omax = offsetMax();
    sizeDelta_ = omax - v;
    anchoredPosition_ = v + Vec2::Scale(sizeDelta_, pivot_);
    hasRect_ = true;
}

void Transform::SetOffsetMax(Vec2 v) {
    Touch();
    Vec2 omin = offsetMin();
    sizeDelta_ = v - omin;
    anchoredPosition_ = omin + Vec2::Scale(sizeDelta_, pivot_);
    hasRect_ = true;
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
    return Affine2::TRS(localPosition().xy(), rotation_, {scale_.x, scale_.y});
}

Affine2 Transform::LocalToWorld() const {
    Affine2 m = LocalMatrix();
    for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    Vec3 lp = localPosition();
    if (!p) return lp;
    Vec2 w = p->LocalToWorld().Apply(lp.xy());
    return {w.x, w.y, lp.z + p->position().z};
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

float Transform::rotation() const {
    float r = rotation_;
    for (Transform* p = parent(); p; p = p->parent()) r += p->rotation_;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    Touch();
    Transform* p = parent();
    rotation_ = worldDegrees - (p ? p->rotation() : 0.0f);
}

Vec2 Transform::lossyScale() const {
    Vec2 s{scale_.x, scale_.y};
    for (Transform* p = parent(); p; p = p->parent()) s = Vec2::Scale(s, {p->scale_.x, p->scale_.y});
    return s;
}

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
