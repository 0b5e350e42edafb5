/*
 * Projects the object's rect to the screen through the main camera and pushes it onto the draw
 * list as a clip scope; without a main camera it pushes nothing.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace engine {
void RegisterRectMask2D() {
    TypeRegistry::Register<RectMask2D>("RectMask2D");
}

void RectMask2D::Draw(DrawList& list) {
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec2 corners[4];
    transform().GetWorldCorners(corners);
    // The clip rect is upright, so a rotated object clips to the box around its four corners. The
    // start values are inverted so that the first corner replaces them.
    Vec2 mn{1e9f, 1e9f}, mx{-1e9f, -1e9f};
    for (Vec2 c : corners) {
        Vec3 s = cam->WorldToScreenPoint({c.x, c.y, 0});
        mn = {std::min(mn.x, s.x), std::min(mn.y, s.y)};
        mx = {std::max(mx.x, s.x), std::max(mx.y, s.y)};
    }
    list.PushScope({std::nullopt, Rect{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}, 1});
}

}  // namespace engine
