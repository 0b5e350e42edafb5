#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle; the larger of the object's two scale factors scales the radius.
class CircleCollider2D final : public Collider2D {
  public:
    float radius() const { return radius_; }
    // Negative and NaN values are taken as 0.
    void SetRadius(float radius);

    void Serialize(Archive& ar) override;

  protected:
    std::vector<std::unique_ptr<b2Shape>> BuildShapes(Vec2 scale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
