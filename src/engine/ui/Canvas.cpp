/*
 * Keeps root canvases fitted to the main camera and lists the enabled ones. `Fit` sets size,
 * position and scale, and runs again on each draw before the canvas pushes its sorting scope.
 */
#include "engine/ui/Canvas.h"

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"

namespace engine {

void RegisterCanvas() {
    TypeRegistry::Register<Canvas>("Canvas");
}

namespace {
// The pointers do not own their canvases; `OnDisable` has to take each one out before it goes
// away.
std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> live;
    return live;
}
}  // namespace

const std::vector<Canvas*>& Canvas::live() {
    return Live();
}

void Canvas::OnEnable() {
    Live().push_back(this);
    Fit();
}

void Canvas::OnDisable() {
    std::erase(Live(), this);
}

// Falls back to the reference size when the scale is not positive, which also avoids dividing by
// zero.
Vec2 Canvas::SizeFor(Vec2 pixels) {
    float scale = Camera::ReferenceScale(pixels);
    if (scale <= 0) return {Camera::kReferenceWidth, Camera::kReferenceHeight};
    return pixels / scale;
}

// The search starts at the parent, because a search from this object would find this canvas
// itself.
bool Canvas::isRootCanvas() const {
    const GameObject* p = gameObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

void Canvas::Fit() {
    if (!isRootCanvas()) return;
    Transform& t = transform();
    t.EnableRect();
    Vec2 size = SizeFor(Screen::size());
    t.SetSizeDelta(size);
    t.SetPivot({0.5f, 0.5f});
    t.SetRotation(0);
    // Kept when there is no main camera or a size is not positive. Otherwise orthographic size
    // 6.67 and canvas height 1334 give 2 * 6.67 / 1334 = 0.01.
    float scale = Camera::kUnitsPerReferencePixel;
    if (Camera* cam = Camera::main()) {
        Vec3 p = cam->transform().position();
        t.SetPosition({p.x, p.y, 0});
        // The canvas always fills the camera's view, so the interface stays whole even before the camera is
        // fitted to the screen; once it is, this is exactly 0.01 world units per canvas unit.
        if (size.y > 0 && cam->orthographicSize > 0) scale = 2 * cam->orthographicSize / size.y;
    }
    t.SetLocalScale({scale, scale, 1});
}

DrawSort Canvas::sortKey() const {
    return {SortingLayers::IndexOf(sortingLayer), sortingOrder};
}

Canvas* Canvas::Of(const GameObject* object) {
    return object ? object->GetComponentInParent<Canvas>() : nullptr;
}

void Canvas::Draw(DrawList& list) {
    Fit();
    list.PushScope({sortKey(), std::nullopt, 1});
}

void Canvas::Serialize(Archive& ar) {
    Field(ar, "sortingLayer", sortingLayer);
    Field(ar, "sortingOrder", sortingOrder);
}

}  // namespace engine
