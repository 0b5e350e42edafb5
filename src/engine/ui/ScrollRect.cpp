#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
const bool registered = TypeRegistry::Register<ScrollRect>("ScrollRect");
}

GameObject* ScrollRect::View() const { return viewport ? viewport.Get() : gameObject(); }

Vec2 ScrollRect::ScreenToViewLocal(Vec2 screen) const {
    Camera* cam = Camera::main();
    if (!cam) return {};
    Vec2 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    return View()->transform().InverseTransformPoint(world);
}

// The content's rect in view-local units comes from its anchored position; its offset range keeps it
// covering the view where it is larger, and pinned to the start where it is smaller.
void ScrollRect::Bounds(Vec2& minPos, Vec2& maxPos) const {
    GameObject* c = content.Get();
    minPos = maxPos = {};
    if (!c) return;
    Rect view = View()->transform().rect();
    Transform& ct = c->transform();
    Vec2 size = ct.size();
    Vec2 pos = ct.anchoredPosition();
    Vec2 local = ct.localPosition().xy();
    // Where the content's lower-left corner sits now, in view-local units.
    Vec2 lowerLeft = local - Vec2::Scale(size, ct.pivot());
    Vec2 base = pos - lowerLeft;  // anchoredPosition at which the lower-left corner is at the view origin
    for (int axis = 0; axis < 2; ++axis) {
        float viewMin = axis == 0 ? view.x : view.y;
        float viewSize = axis == 0 ? view.width : view.height;
        float contentSize = axis == 0 ? size.x : size.y;
        float b = axis == 0 ? base.x : base.y;
        float lo, hi;
        if (contentSize <= viewSize) {
            // Smaller than the view: rests at the top (vertical) or the left (horizontal).
            float at = axis == 0 ? viewMin : viewMin + viewSize - contentSize;
            lo = hi = b + at;
        } else {
            lo = b + viewMin + viewSize - contentSize;  // content's far end at the view's far end
            hi = b + viewMin;
        }
        if (axis == 0) {
            minPos.x = lo, maxPos.x = hi;
        } else {
            minPos.y = lo, maxPos.y = hi;
        }
    }
}

void ScrollRect::Clamp() {
    GameObject* c = content.Get();
    if (!c) return;
    Vec2 mn, mx;
    Bounds(mn, mx);
    Vec2 p = c->transform().anchoredPosition();
    Vec2 q{std::clamp(p.x, mn.x, mx.x), std::clamp(p.y, mn.y, mx.y)};
    if (!horizontal) q.x = p.x;
    if (!vertical) q.y = p.y;
    if (q.x != p.x) velocity_.x = 0;
    if (q.y != p.y) velocity_.y = 0;
    c->transform().SetAnchoredPosition(q);
}

Vec2 ScrollRect::normalizedPosition() const {
    GameObject* c = content.Get();
    if (!c) return {};
    Vec2 mn, mx;
    Bounds(mn, mx);
    Vec2 p = c->transform().anchoredPosition();
    // Vertical: 1 = top shown (content moved down the most, i.e. at its minimum offset).
    float h = mx.x > mn.x ? (mx.x - p.x) / (mx.x - mn.x) : 0;
    float v = mx.y > mn.y ? (p.y - mn.y) / (mx.y - mn.y) : 1;
    return {Clamp01(h), Clamp01(1 - v)};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    GameObject* c = content.Get();
    if (!c) return;
    Vec2 mn, mx;
    Bounds(mn, mx);
    Vec2 p = c->transform().anchoredPosition();
    if (horizontal || mx.x != mn.x) p.x = mx.x - Clamp01(n.x) * (mx.x - mn.x);
    p.y = mn.y + (1 - Clamp01(n.y)) * (mx.y - mn.y);
    c->transform().SetAnchoredPosition(p);
    velocity_ = {};
}

void ScrollRect::OnPointerDown(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    velocity_ = {};
    dragStartLocal_ = ScreenToViewLocal(e.position);
    contentStart_ = content->transform().anchoredPosition();
    lastPos_ = contentStart_;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vec2 d = ScreenToViewLocal(e.position) - dragStartLocal_;
    Vec2 p = contentStart_;
    if (horizontal) p.x += d.x;
    if (vertical) p.y += d.y;
    content->transform().SetAnchoredPosition(p);
    Clamp();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    GameObject* c = content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 p = c->transform().anchoredPosition();
    if (dragging_) {
        if (dt > 0) velocity_ = Vec2::Lerp(velocity_, (p - lastPos_) / dt, std::min(1.0f, dt * 10));
    } else if (inertia && velocity_.LengthSq() > 1) {
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
        if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
        Vec2 q = p + velocity_ * dt;
        if (!horizontal) q.x = p.x;
        if (!vertical) q.y = p.y;
        c->transform().SetAnchoredPosition(q);
        Clamp();
    } else {
        velocity_ = {};
    }
    lastPos_ = c->transform().anchoredPosition();
}

void ScrollRect::Serialize(Archive& ar) {
    Field(ar, "content", content);
    Field(ar, "viewport", viewport);
    Field(ar, "horizontal", horizontal);
    Field(ar, "vertical", vertical);
    Field(ar, "inertia", inertia);
    Field(ar, "decelerationRate", decelerationRate);
}

}  // namespace engine
