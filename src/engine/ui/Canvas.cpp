#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"

namespace engine {
namespace {
const bool registered = TypeRegistry::Register<Canvas>("Canvas");
}

Vec2 Canvas::SizeFor(Vec2 pixels) {
    float scale = Camera::ReferenceScale(pixels);
    if (scale <= 0) return {Camera::kReferenceWidth, Camera::kReferenceHeight};
    return pixels / scale;
}

bool Canvas::isRootCanvas() const {
    const GameObject* p = gameObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

void Canvas::Fit() {
    if (!isRootCanvas()) return;
    Transform& t = transform();
    t.EnableRect();
    t.SetSizeDelta(SizeFor(Screen::size()));
    t.SetPivot({0.5f, 0.5f});
    t.SetLocalScale({Camera::kUnitsPerReferencePixel, Camera::kUnitsPerReferencePixel, 1});
    t.SetRotation(0);
    if (Camera* cam = Camera::main()) {
        Vec3 p = cam->transform().position();
        t.SetPosition({p.x, p.y, 0});
    }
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
