/*
 * Turns a size and an offset into one Box2D polygon, or none when either scaled side is under
 * kMinExtent.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/EngineTypes.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
void RegisterBoxCollider2D() {
    TypeRegistry::Register<BoxCollider2D>("BoxCollider2D");
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = {size.x > 0 ? size.x : 0.0f, size.y > 0 ? size.y : 0.0f};
    ShapeChanged();
}

void BoxCollider2D::Serialize(Archive& ar) {
    Collider2D::Serialize(ar);
    Field(ar, "size", size_);
    // Loaded sizes pass through the setter to be clamped and to request a rebuild.
    if (ar.IsReading()) SetSize(size_);
}

std::vector<std::unique_ptr<b2Shape>> BoxCollider2D::BuildShapes(Vec2 scale) const {
    std::vector<std::unique_ptr<b2Shape>> shapes;
    float w = size_.x * std::fabs(scale.x), h = size_.y * std::fabs(scale.y);
    // Written as a negation so that NaN is rejected too.
    if (!(w >= kMinExtent && h >= kMinExtent)) return shapes;
    auto box = std::make_unique<b2PolygonShape>();
    // SetAsBox takes half extents: size (2, 1) at scale (-3, 2) gives 3 and 1, while offset (1, 0)
    // is mirrored to (-3, 0).
    box->SetAsBox(w / 2, h / 2, {offset().x * scale.x, offset().y * scale.y}, 0);
    shapes.push_back(std::move(box));
    return shapes;
}

}  // namespace engine
