/*
 * Stores a polyline and turns it into one Box2D edge per pair of neighbouring points. SetPoints
 * and a load through Serialize both report new points with ShapeChanged.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include "engine/EngineTypes.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
void RegisterEdgeCollider2D() {
    TypeRegistry::Register<EdgeCollider2D>("EdgeCollider2D");
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::Serialize(Archive& ar) {
    Collider2D::Serialize(ar);
    Field(ar, "points", points_);
    if (ar.IsReading()) ShapeChanged();
}

std::vector<std::unique_ptr<b2Shape>> EdgeCollider2D::BuildShapes(Vec2 scale) const {
    std::vector<std::unique_ptr<b2Shape>> shapes;
    auto place = [&](Vec2 p) { return b2Vec2{(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y}; };
    for (size_t i = 1; i < points_.size(); ++i) {
        b2Vec2 a = place(points_[i - 1]), b = place(points_[i]);
        // Negated so that a NaN length, which fails the comparison, is skipped too. The next
        // segment still starts at its own stored point, leaving a gap shorter than kMinExtent.
        if (!((b - a).Length() >= kMinExtent)) continue;
        auto edge = std::make_unique<b2EdgeShape>();
        edge->SetTwoSided(a, b);
        shapes.push_back(std::move(edge));
    }
    return shapes;
}

}  // namespace engine
