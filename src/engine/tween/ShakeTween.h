#pragma once

#include <vector>

#include "engine/tween/ValueTween.h"

namespace engine::detail {

// Shakes a position around the point it starts at and comes back to it. The path is drawn at start-up:
// `vibrato` direction changes per second, each turning about 180 degrees give or take `randomness`,
// shrinking to nothing when fading out. Only x and y move (the engine is 2D).
class ShakeTween : public ValueTween<Vec3> {
  public:
    ShakeTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 strength, int vibrato,
               float randomness, bool fadeOut)
        : ValueTween(std::move(get), std::move(set), Vec3{}),
          strength_(strength),
          vibrato_(vibrato),
          randomness_(randomness),
          fadeOut_(fadeOut) {}

  protected:
    void Startup() override;
    Vec3 Value(float t, int plays) const override;

  private:
    Vec3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    std::vector<Vec2> points_;  // offsets the path passes through; the last is 0
};

}  // namespace engine::detail
