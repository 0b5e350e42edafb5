/*
 * Turns a radius and an offset into one Box2D circle, or none when the scaled diameter is under
 * kMinExtent.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/EngineTypes.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
void RegisterCircleCollider2D() {
    TypeRegistry::Register<CircleCollider2D>("CircleCollider2D");
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius > 0 ? radius : 0.0f;
    ShapeChanged();
}

void CircleCollider2D::Serialize(Archive& ar) {
    Collider2D::Serialize(ar);
    Field(ar, "radius", radius_);
    // The setter clamps the loaded radius and requests a rebuild.
    if (ar.IsReading()) SetRadius(radius_);
}

std::vector<std::unique_ptr<b2Shape>> CircleCollider2D::BuildShapes(Vec2 scale) const {
    std::vector<std::unique_ptr<b2Shape>> shapes;
    // A circle cannot become an ellipse, so radius 0.5 at scale (-2, 1) gives 1, while the offset
    // below still scales per axis and keeps the sign.
    float r = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (!(r * 2 >= kMinExtent)) return shapes;
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = r;
    circle->m_p.Set(offset().x * scale.x, offset().y * scale.y);
    shapes.push_back(std::move(circle));
    return shapes;
}

}  // namespace engine
