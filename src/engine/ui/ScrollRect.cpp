/*
 * Scrolls the content by writing its anchoredPosition, and keeps it inside the range that Bounds
 * works out from the current rects. Drag events move it at once; LateUpdate then measures the
 * speed of that movement while the drag lasts, and glides on with it after the release. Listeners
 * are told last, once per frame at most, with the position the frame settled on.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/render/Camera.h"

namespace engine {
void RegisterScrollRect() {
    TypeRegistry::Register<ScrollRect>("ScrollRect").Method("StopMovement", &ScrollRect::StopMovement);
}

GameObject* ScrollRect::View() const {
    return viewport ? viewport.Get() : gameObject();
}

Vec2 ScrollRect::ScreenToViewLocal(Vec2 screen) const {
    Camera* cam = Camera::main();
    if (!cam) return {};
    Vec2 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    return View()->transform().InverseTransformPoint(world);
}

void ScrollRect::Bounds(Vec2& minPos, Vec2& maxPos) const {
    GameObject* c = content.Get();
    minPos = maxPos = {};
    if (!c) return;
    const Transform& vt = View()->transform();
    const Transform& ct = c->transform();
    Rect view = vt.rect();
    Rect cr = ct.rect();
    // The content's lower-left corner in view-local units now, and the anchored position that would put it
    // at the view's origin.
    Vec2 lowerLeft = vt.InverseTransformPoint(ct.TransformPoint(cr.min()));
    Vec2 upperRight = vt.InverseTransformPoint(ct.TransformPoint(cr.max()));
    Vec2 size = upperRight - lowerLeft;
    // Adding a view-local coordinate to this gives the anchored position that puts the content's
    // lower-left corner there.
    Vec2 base = ct.anchoredPosition() - lowerLeft;
    float lo[2], hi[2];
    for (int axis = 0; axis < 2; ++axis) {
        float viewMin = axis == 0 ? view.x : view.y;
        float viewSize = axis == 0 ? view.width : view.height;
        float contentSize = axis == 0 ? size.x : size.y;
        float b = axis == 0 ? base.x : base.y;
        // A content that fits has a single allowed place, at the left and at the top: in a view
        // from 0 to 300, a content 100 high sits at 200.
        if (contentSize <= viewSize) {
            float at = axis == 0 ? viewMin : viewMin + viewSize - contentSize;
            lo[axis] = hi[axis] = b + at;
        } else {
            // For a content 1000 high in that view, the lower edge may run from -700 (top shown)
            // to 0 (bottom shown).
            lo[axis] = b + viewMin + viewSize - contentSize;
            hi[axis] = b + viewMin;
        }
    }
    minPos = {lo[0], lo[1]};
    maxPos = {hi[0], hi[1]};
}

void ScrollRect::Clamp() {
    GameObject* c = content.Get();
    if (!c) return;
    Vec2 mn, mx;
    Bounds(mn, mx);
    Vec2 p = c->transform().anchoredPosition();
    Vec2 q = p;
    if (horizontal) q.x = std::clamp(p.x, mn.x, mx.x);
    if (vertical) q.y = std::clamp(p.y, mn.y, mx.y);
    // The speed into an edge is dropped, or the glide would keep pushing against it; the other
    // axis glides on.
    if (q.x != p.x) velocity_.x = 0;
    if (q.y != p.y) velocity_.y = 0;
    if (!(q == p)) c->transform().SetAnchoredPosition(q);
}

Vec2 ScrollRect::normalizedPosition() const {
    GameObject* c = content.Get();
    if (!c) return {};
    Vec2 mn, mx;
    Bounds(mn, mx);
    Vec2 p = c->transform().anchoredPosition();
    // Horizontal 0: left end shown (content at its highest offset). Vertical 1: top shown (lowest offset).
    float h = mx.x > mn.x ? (mx.x - p.x) / (mx.x - mn.x) : 0;
    // A content that fits has no range to divide by, so it reads as 0 here and as 1, the top, once
    // flipped. With a range of -700 to 0, an offset of -175 gives 0.75 and is returned as 0.25.
    float v = mx.y > mn.y ? (p.y - mn.y) / (mx.y - mn.y) : 0;
    return {Clamp01(h), Clamp01(1 - v)};
}

// The inverse of normalizedPosition: 0.25 over a range of -700 to 0 gives -700 + 0.75 * 700 =
// -175. An axis that is switched off keeps its offset, and the speed is cleared so that a glide
// doesn't carry the content away from the new place.
void ScrollRect::SetNormalizedPosition(Vec2 n) {
    GameObject* c = content.Get();
    if (!c) return;
    Vec2 mn, mx;
    Bounds(mn, mx);
    Vec2 p = c->transform().anchoredPosition();
    if (horizontal) p.x = mx.x - Clamp01(n.x) * (mx.x - mn.x);
    if (vertical) p.y = mn.y + (1 - Clamp01(n.y)) * (mx.y - mn.y);
    c->transform().SetAnchoredPosition(p);
    velocity_ = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    velocity_ = {};
    dragStartLocal_ = ScreenToViewLocal(e.position);
    contentStart_ = content->transform().anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    // Measured from the start of the drag, not added up per event: a pointer that went 50 past an
    // edge must come back 50 before the content moves again.
    Vec2 d = ScreenToViewLocal(e.position) - dragStartLocal_;
    Vec2 p = content->transform().anchoredPosition();
    if (horizontal) p.x = contentStart_.x + d.x;
    if (vertical) p.y = contentStart_.y + d.y;
    content->transform().SetAnchoredPosition(p);
    Clamp();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::Start() {
    // Both start at the current place, so the first LateUpdate neither takes it for a movement nor
    // measures a speed from it.
    if (content) lastPos_ = reportedPos_ = content->transform().anchoredPosition();
}

void ScrollRect::NotifyIfMoved() {
    Vec2 p = content->transform().anchoredPosition();
    if (p == reportedPos_) return;
    reportedPos_ = p;
    Vec2 n = normalizedPosition();
    // Handlers may change either list or destroy this component while they run, so the loops go
    // over copies, and `self` ends the listener calls once the component is gone.
    auto bindings = onValueChanged;
    auto listeners = listeners_;
    Ref<ScrollRect> self(this);
    for (auto& b : bindings) b.Invoke();
    for (auto& l : listeners) {
        if (!self) return;
        l(n);
    }
}

void ScrollRect::LateUpdate() {
    GameObject* c = content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 p = c->transform().anchoredPosition();
    if (dragging_) {
        // Smoothed over frames: 10 units in 0.02 s is a speed of 500, of which a fifth is blended
        // in. Holding still before the release therefore lets the speed die down. Frames of 0.1 s
        // or more take the new speed whole.
        if (dt > 0) velocity_ = Vec2::Lerp(velocity_, (p - lastPos_) / dt, std::min(1.0f, dt * 10));
    } else {
        if (inertia && velocity_.LengthSq() > 1 && dt > 0) {
            // Raising the rate to `dt` makes the slowdown independent of the frame rate: a rate of
            // 0.25 leaves half the speed after half a second, however many frames that took.
            velocity_ *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
            if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
            Vec2 q = p + velocity_ * dt;
            if (!horizontal) q.x = p.x;
            if (!vertical) q.y = p.y;
            c->transform().SetAnchoredPosition(q);
        } else {
            velocity_ = {};
        }
        // Also brings back a content that shrank or was moved out of range by code.
        Clamp();
    }
    // Read back after the clamp, so the next speed is measured from where the content really is.
    lastPos_ = c->transform().anchoredPosition();
    NotifyIfMoved();
}

void ScrollRect::Serialize(Archive& ar) {
    Field(ar, "content", content);
    Field(ar, "viewport", viewport);
    Field(ar, "horizontal", horizontal);
    Field(ar, "vertical", vertical);
    Field(ar, "inertia", inertia);
    Field(ar, "decelerationRate", decelerationRate);
    Field(ar, "onValueChanged", onValueChanged);
}

}  // namespace engine
