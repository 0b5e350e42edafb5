#pragma once

#include <deque>

#include "engine/core/Math.h"
#include "engine/render/SortedRenderer.h"

namespace engine {

// A fading ribbon behind a moving object: a point is recorded each frame the object has moved at least
// `minVertexDistance` while `emitting`, and each point lives `time` seconds (scaled time).
class TrailRenderer : public SortedRenderer {
  public:
    float time = 0.5f;
    float startWidth = 0.1f, endWidth = 0;
    Color startColor = Color::White(), endColor = Color::White().WithAlpha(0);
    float minVertexDistance = 0.05f;
    bool emitting = true;

    // Forgets every recorded point (a new ball must not draw a ribbon from the old one's place).
    void Clear() { points_.clear(); }
    int pointCount() const { return static_cast<int>(points_.size()); }

    void LateUpdate() override;
    void OnEnable() override;
    void Draw(DrawList& list) override;
    void Serialize(Archive& ar) override;

  private:
    struct Point {
        Vec2 position;
        double born;
    };
    std::deque<Point> points_;
};

}  // namespace engine
