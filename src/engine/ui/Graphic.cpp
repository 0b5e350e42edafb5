/*
 * Does the hit test and the tint that widgets share. A hit must lie inside the widget's rect and
 * inside each enabled mask above it; drawing combines colour, state tint and group alpha, then
 * leaves the shape to `DrawGraphic`.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

// Testing in local space makes the check follow the object's rotation and scale.
bool InsideRect(const Transform& t, Vec2 world) {
    Vec2 local = t.InverseTransformPoint(world);
    return t.rect().Contains(local);
}

}  // namespace

bool Graphic::Raycast(Vec2 screenPoint) const {
    Camera* cam = Camera::main();
    if (!cam) return false;
    Vec2 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}).xy();
    if (!InsideRect(gameObject()->transform(), world)) return false;
    // Starts at the parent, so a mask on the widget's own object does not limit its hits.
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent()) {
        auto* mask = o->GetComponent<RectMask2D>();
        if (mask && mask->isActiveAndEnabled() && !InsideRect(o->transform(), world)) return false;
    }
    return true;
}

void Graphic::Draw(DrawList& list) {
    Canvas* canvas = Canvas::Of(gameObject());
    if (!canvas || !canvas->enabled()) return;
    Color tint = color * stateTint_;
    // A group on this object later in its list has not pushed its scope yet.
    bool after = false;
    for (auto& c : gameObject()->components()) {
        if (c.get() == this) after = true;
        // Groups listed before this graphic are left out, as counting them here would fade it
        // twice. With a later group at 0.5, alpha 0.8 becomes 0.4.
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); after && g && g->enabled()) tint.a *= g->alpha;
    }
    DrawGraphic(list, canvas->sortKey(), tint);
}

void Graphic::Serialize(Archive& ar) {
    Field(ar, "color", color);
    Field(ar, "raycastTarget", raycastTarget);
}

}  // namespace engine
