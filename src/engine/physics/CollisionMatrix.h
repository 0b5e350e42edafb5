#pragma once

#include <box2d/box2d.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Which object tags collide: every pair does unless switched off. Box2D asks it when two fixtures' boxes
// first overlap (and again after a refilter).
class CollisionMatrix final : public b2ContactFilter {
  public:
    void Set(std::string_view tagA, std::string_view tagB, bool collide);
    bool CanCollide(std::string_view tagA, std::string_view tagB) const;
    void Clear() { ignored_.clear(); }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

  private:
    std::vector<std::pair<std::string, std::string>> ignored_;  // each pair in sorted order
};

}  // namespace engine
