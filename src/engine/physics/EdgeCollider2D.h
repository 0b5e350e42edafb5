#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// An open polyline through its points (object space, plus the offset), solid from both sides. Segments
// shorter than about a millimetre are left out; fewer than two points make no shape. It has no area, so it
// adds no mass to a body.
class EdgeCollider2D final : public Collider2D {
  public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    void Serialize(Archive& ar) override;

  protected:
    std::vector<std::unique_ptr<b2Shape>> BuildShapes(Vec2 scale) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
