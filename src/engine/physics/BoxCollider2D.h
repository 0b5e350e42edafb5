#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle centred on the offset, turned with the object and scaled per axis.
class BoxCollider2D final : public Collider2D {
  public:
    Vec2 size() const { return size_; }
    // Negative and NaN extents are taken as 0.
    void SetSize(Vec2 size);

    void Serialize(Archive& ar) override;

  protected:
    std::vector<std::unique_ptr<b2Shape>> BuildShapes(Vec2 scale) const override;

  private:
    Vec2 size_{1, 1};
};

}  // namespace engine
